# The interface's translations: simplified Chinese is the source language (no file); traditional
# Chinese and English are Qt Linguist files under translations/, compiled to .qm at build time into
# bin/translations/ (the build tree is a portable install) and installed in share/vetra/translations/.
#   cmake --build build --target update_translations    # lupdate: new and changed texts into the .ts
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
# Every folder with texts the user sees; below Qt they are marked with VETRA_TR_NOOP (core/UiText.h).
file(GLOB_RECURSE _trSources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(FILTER _trSources EXCLUDE REGEX "/src/cli/")
set(_ts ${CMAKE_SOURCE_DIR}/translations/vetra_zh_TW.ts ${CMAKE_SOURCE_DIR}/translations/vetra_en.ts)
set_source_files_properties(${_ts} PROPERTIES OUTPUT_LOCATION ${CMAKE_BINARY_DIR}/bin/translations)
qt_add_translations(vetra
  TS_FILES ${_ts}
  SOURCES ${_trSources}
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src
  QM_FILES_OUTPUT_VARIABLE VETRA_QM_FILES
  LUPDATE_OPTIONS -locations none -no-ui-lines -tr-function-alias QT_TRANSLATE_NOOP+=VETRA_TR_NOOP)
