# Removes files from the built data tree's ini/, lang/ and audio/ that no
# longer have a source, so a renamed or deleted data file or sound does not
# linger there (the lint and the game would otherwise still find it).
#   cmake -DDATA=<data dir> -DKEEP=<file listing the kept paths> -P PruneData.cmake
cmake_minimum_required(VERSION 3.20)
file(READ ${KEEP} kept)
file(GLOB_RECURSE existing RELATIVE ${DATA} ${DATA}/ini/* ${DATA}/lang/* ${DATA}/audio/*)
foreach(file ${existing})
  if(NOT file IN_LIST kept)
    message(STATUS "data: removing stale ${file}")
    file(REMOVE ${DATA}/${file})
  endif()
endforeach()
