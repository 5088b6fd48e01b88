# Fails when a source file outside src/profile names a member of the award
# profile's structure in a string: only the profile's typed model
# (src/profile/award_model.h) reads the profile, every other layer asks it.
# Run as: cmake -DSOURCE_DIR=<repo>/src -P profile_paths_outside_profile.cmake
set(members
    KVXProfileInfo FormsToShowIndex FormsToGetInfo ProfilePartName FormUnit FormClass
    GlobalParams KVXNullStr KVXEnterTip ControlMappingTable TBMappingTable LVMappingTable
    UniqueMapping SetMapping DetailInfo TableRange RangeStart RangeEnd InsertNewTablePoint
    TableIndex PartType MaxLines MaxRows RowNumPerPage MaxPages Cell_X Cell_Y ReturnType
    CharLimitation LineLimitation)
list(JOIN members "|" alternatives)
# One of them as a whole name inside a string literal (comments may name them).
set(member "(^|[^A-Za-z0-9_])(${alternatives})([^A-Za-z0-9_]|$)")

file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(found "")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
  if(relative MATCHES "^profile/")
    continue()
  endif()
  file(READ "${source}" content)
  if(NOT content MATCHES "${alternatives}")
    continue()
  endif()
  # One list element per line: the characters a CMake list splits or groups on go first.
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "[" "(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*//.*" "" code "${line}")
    string(REGEX MATCHALL "\"[^\"]*\"" literals "${code}")
    foreach(text IN LISTS literals)
      if(text MATCHES "${member}")
        string(STRIP "${line}" line)
        string(APPEND found "\n  src/${relative}: ${line}")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "profile members read outside src/profile (ask rules::AwardModel instead):${found}")
endif()
