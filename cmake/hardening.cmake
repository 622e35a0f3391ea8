# The optimised builds are hardened as Debian's own packages are (dpkg-buildflags): fortified
# libc calls, stack protection and a read-only relocation table bound at start; the compiler
# makes position-independent executables by itself. The sanitized and fuzzing builds keep
# their own instrumentation alone, as fortified calls would slip past AddressSanitizer's checks.
if(PELVORAN_SANITIZE OR PELVORAN_FUZZ)
  return()
endif()
set(pelvoran_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_definitions("$<${pelvoran_optimised}:_FORTIFY_SOURCE=2>")
add_compile_options("$<${pelvoran_optimised}:-fstack-protector-strong>")
add_link_options("$<${pelvoran_optimised}:LINKER:-z,relro,-z,now>")
