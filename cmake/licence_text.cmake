# cmake -DPROJECT_LICENCE_FILE=LICENSE -DD3_LICENCE_FILE=d3/LICENSE -DD3_VERSION=7.9.2
#       -DOUTPUT=LICENSE.txt -P licence_text.cmake
#
# The licences of what the Windows installer ships, in one text file: the project's, then
# D3's, whose script it installs and every page carries.
file(READ "${PROJECT_LICENCE_FILE}" project)
file(READ "${D3_LICENCE_FILE}" d3)
string(STRIP "${project}" project)
string(STRIP "${d3}" d3)
file(WRITE "${OUTPUT}" "Quenvale\n========\n\n${project}\n\n\n"
                       "D3 ${D3_VERSION} (https://d3js.org), installed as "
                       "web\\publications\\software\\Tavrin\\Tavrsrc2.js and carried inside every "
                       "page the programs write\n"
                       "=====================================================================\n\n"
                       "ISC License\n\n${d3}\n")
