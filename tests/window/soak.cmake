# A long seeded random session on the main window, checked after every action (soak_test.cpp).
diodenmatrix_widget_test(soak_test diodenmatrix_app)
