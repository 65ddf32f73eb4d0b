# Refuses a relative include ("../battle/Unit.h") in the game's sources: it
# would reach a folder around the floors' include roots. Run at configure
# time and, through the target palisade_include_check, before every build
# of the floors:  cmake -DSOURCE_DIR=src -DSTAMP=file -P RelativeIncludes.cmake
file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(found "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\.?/")
  foreach(line ${lines})
    file(RELATIVE_PATH shown ${SOURCE_DIR}/.. ${file})
    string(STRIP "${line}" line)
    string(APPEND found "\n  ${shown}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "game headers are included as \"folder/File.h\", never by a relative path:${found}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
