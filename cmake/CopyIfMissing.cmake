# cmake -DSRC=file -DDST=file -P CopyIfMissing.cmake: a shipped file the user edits in place (the
# site list) is put into the build tree once and never overwritten by a later build.
if(NOT EXISTS "${DST}")
  configure_file("${SRC}" "${DST}" COPYONLY)
endif()
