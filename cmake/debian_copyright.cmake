# cmake -DTEMPLATE=copyright.in -DPROJECT_LICENCE_FILE=LICENSE -DD3_LICENCE_FILE=d3/LICENSE
#       -DD3_VERSION=7.9.2 -DQUENVALE_MAINTAINER="..." -DOUTPUT=copyright -P debian_copyright.cmake
#
# The package's copyright file in Debian's machine-readable form, with the licence texts read
# from the files that ship them: each line indented by one blank, an empty line as " .".
function(indented file result)
  file(READ "${file}" text)
  string(STRIP "${text}" text)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(out "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      string(APPEND out " .\n")
    else()
      string(APPEND out " ${line}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "\n$" "" out "${out}")
  string(REPLACE "<semicolon>" ";" out "${out}")
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

indented("${PROJECT_LICENCE_FILE}" PROJECT_LICENCE)
indented("${D3_LICENCE_FILE}" D3_LICENCE)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
