# Writes the Kannada word list of aspell (aspell-kn) to OUTPUT, one word a
# line:  cmake -DASPELL=<program> -DOUTPUT=<file> -P aspell-dump.cmake
# Fails, and leaves no list behind, when aspell cannot give the list.
execute_process(COMMAND ${ASPELL} -l kn dump master
  OUTPUT_FILE ${OUTPUT}.part
  RESULT_VARIABLE result
  ERROR_VARIABLE errors
  ERROR_STRIP_TRAILING_WHITESPACE)
file(SIZE ${OUTPUT}.part size)
if(NOT result EQUAL 0 OR size LESS 1000)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "aspell gave no Kannada word list (${errors}); "
    "install aspell and aspell-kn (scripts/install-deps)")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
