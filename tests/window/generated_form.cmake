# Writes the forms of the main window and its socket panel anew with their generator and compares
# them with the committed window/mainwindow.ui and drawing/socketpanel.ui: a hand edit of a form,
# or a table change without regenerated forms, fails.
#   cmake -DPYTHON=... -DGENERATOR=.../make_matrix_ui.py -DFORMS="<window form>;<socket form>"
#         -DOUTPUT=<folder> -P generated_form.cmake
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${PYTHON} ${GENERATOR} --output ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
foreach(form IN LISTS FORMS)
    get_filename_component(name ${form} NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${form} ${OUTPUT}/${name}
                    RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${form} is not what ${GENERATOR} writes (${OUTPUT}/${name}).\n"
                            "The form is generated: change the tables in the generator and run "
                            "it, then commit the generator and the forms.")
    endif()
endforeach()
