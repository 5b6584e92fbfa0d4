# Writes the main window's form anew with its generator and compares it with the committed
# ui/matrix.ui: a hand edit of the form, or a table change without a regenerated form, fails.
#   cmake -DPYTHON=... -DGENERATOR=.../make_matrix_ui.py -DFORM=.../matrix.ui -DOUTPUT=... -P generated_form.cmake
execute_process(COMMAND ${PYTHON} ${GENERATOR} --output ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FORM} ${OUTPUT}
                RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "${FORM} is not what ${GENERATOR} writes (${OUTPUT}).\n"
                        "The form is generated: change the tables in the generator and run it, "
                        "then commit both files.")
endif()
