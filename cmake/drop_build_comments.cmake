# Run by CPack on the staged files before it packs them, after its own strip: the programs lose
# the compiler's .comment section too, as Debian's dh_strip removes it (it names only the
# compiler's version, and lintian notes it as unneeded).
find_program(objcopy NAMES objcopy REQUIRED)
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no programs under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${objcopy} --remove-section=.comment "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
