# The compiler and the C runtime's start files each leave their version in a
# .comment section; it is of no use at run time, and Debian ships binaries
# without it (lintian: binary-has-unneeded-section). The installed copies
# lose it whether or not they are stripped (cpack strips, a plain
# `cmake --install` does not); the build's own binaries keep it.
find_program(TL_OBJCOPY NAMES objcopy HINTS "${CMAKE_OBJCOPY}" REQUIRED)

# Removes .comment from the given targets' files once they are installed in
# destination (relative to the prefix).
function(tl_install_without_comment destination)
  foreach(target ${ARGN})
    install(CODE "
      set(tl_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\")
      execute_process(COMMAND \"${TL_OBJCOPY}\" --remove-section=.comment \"\${tl_file}\"
                      RESULT_VARIABLE tl_result)
      if(NOT tl_result EQUAL 0)
        message(FATAL_ERROR \"objcopy could not remove .comment from \${tl_file}\")
      endif()")
  endforeach()
endfunction()
