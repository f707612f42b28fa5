# The Debian package: `cpack -G DEB` in the build folder, or the target
# `deb`, gives tesselink_<version>_<arch>.deb holding what `cmake --install`
# puts under /usr. The package ships a Release build: a sanitizer build's
# binaries would need the sanitizer runtimes on the user's machine.

# Debian's place for a package's copyright and changelog. Installed to
# every prefix: they are small and say what the files are.
set(TL_DOC_DIR share/doc/tesselink)
set(TL_CHANGELOG_GZ "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/changelog")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/packaging")
# -n leaves out the name and time, so the same changelog gives the same bytes.
execute_process(COMMAND gzip -9n -c "${CMAKE_CURRENT_LIST_DIR}/changelog"
                OUTPUT_FILE "${TL_CHANGELOG_GZ}" RESULT_VARIABLE gzip_result)
if(NOT gzip_result EQUAL 0)
  message(FATAL_ERROR "gzip could not compress packaging/changelog")
endif()
install(FILES "${CMAKE_CURRENT_LIST_DIR}/copyright" "${TL_CHANGELOG_GZ}" DESTINATION ${TL_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tesselink)
set(CPACK_PACKAGE_VENDOR "The Tesselink developers")
set(CPACK_PACKAGE_CONTACT "The Tesselink developers <tesselink@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/tesselink/tesselink")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "media converter for devices and DVD-Video ripper")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them, whatever the umask of whoever builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tools it drives and the fonts it draws its windows with; the Qt and C++
# libraries come from the binaries (shlibdeps).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg, mencoder, faad, fonts-liberation2")
# A font for file names in Chinese, Japanese and Korean, which the dialogs'
# font has no glyphs for; Qt's own translations for the standard dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Tesselink converts video and audio files into 28 device and file formats:
iPod, iPhone, iPad, PSP, Zune and phones; WMV, AVI, MPEG, MOV, FLV, SWF,
MP4, MP3, M4A, WAV, AAC and AC3. It rips DVD-Video discs, folders and disc
images into 29 formats, by title, chapter, audio and subtitle language, and
adds finished files to a music library folder with a playlist.

It encodes nothing itself: it drives FFmpeg, MEncoder and FAAD and shows
their console output in skinned windows. The command-line front end
tesselink-cli converts and rips the same way without a display.")

include(CPack)

# `cmake --build build --target deb` builds what the package holds, then packs it.
if(TARGET tesselink AND TESSELINK_SANITIZE)
  add_custom_target(deb
    COMMAND "${CMAKE_COMMAND}" -E echo "A sanitizer build is not packed: pack a Release build."
    COMMAND "${CMAKE_COMMAND}" -E false)
elseif(TARGET tesselink)
  add_custom_target(deb
    COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    COMMENT "Packing tesselink_${PROJECT_VERSION} for Debian"
    USES_TERMINAL)
  add_dependencies(deb tl_appdir)
endif()
