# cmake -DSCRIPT=d3.min.js -DLICENCE=LICENSE -DNAME="d3 7.9.2 (https://d3js.org)" \
#       -DOUTPUT=Tavrsrc2.js -P script_with_licence.cmake
#
# Writes SCRIPT to OUTPUT with a comment at its head that carries the licence it is shipped
# under, as the licence asks of every copy: the page script installed, and the one carried
# inside every page. "/*!" marks a comment that minifiers keep.
file(READ "${LICENCE}" licence)
string(STRIP "${licence}" licence)
if(licence MATCHES "\\*/")
  message(FATAL_ERROR "${LICENCE} holds \"*/\", which would end the comment")
endif()
file(READ "${SCRIPT}" script)
file(WRITE "${OUTPUT}.new" "/*! ${NAME}, under this licence:\n\n${licence}\n*/\n${script}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
