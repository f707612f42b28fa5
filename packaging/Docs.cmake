# Manual pages and shell completion. The pages are kept as hand-written roff
# and compressed at build time, as man(1) finds them under share/man/man1;
# gzip -n leaves out the name and time stamp, so a rebuild gives the same bytes.
find_program(TESSELINK_GZIP gzip REQUIRED)

set(tl_man_pages)
foreach(page tesselink.1 tesselink-cli.1)
  set(source "${CMAKE_CURRENT_LIST_DIR}/man/${page}")
  set(compressed "${CMAKE_BINARY_DIR}/man/${page}.gz")
  add_custom_command(
    OUTPUT "${compressed}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${CMAKE_BINARY_DIR}/man/${page}"
    COMMAND "${TESSELINK_GZIP}" -9nf "${CMAKE_BINARY_DIR}/man/${page}"
    DEPENDS "${source}"
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  list(APPEND tl_man_pages "${compressed}")
endforeach()
add_custom_target(tl_man_pages ALL DEPENDS ${tl_man_pages})
install(FILES ${tl_man_pages} DESTINATION share/man/man1)

# bash-completion loads a command's completion on first use from
# $XDG_DATA_HOME/bash-completion/completions (~/.local/share) and from
# share/bash-completion/completions of each $XDG_DATA_DIRS entry
# (/usr/local/share:/usr/share when unset), so ~/.local, /usr/local and /usr
# prefixes are all found.
install(FILES "${CMAKE_CURRENT_LIST_DIR}/completion/tesselink-cli" DESTINATION share/bash-completion/completions)

# The pages test installs them, so the compressed pages must exist first.
if(TARGET test_e2e_ManPages_test)
  add_dependencies(test_e2e_ManPages_test tl_man_pages)
endif()
