# cmake -DCMARK=cmark-gfm -DINPUT=manual.md -DOUTPUT=manual.html -DTITLE="..." -P manual_page.cmake
#
# The manual as a page to open with a double click: cmark-gfm turns the Markdown (with its
# tables) into HTML, which goes into a document of its own with a little style. Raw HTML in the
# Markdown is left out, as cmark-gfm does by default. The manual is the page's main landmark, and
# a table of contents follows its title.
execute_process(COMMAND "${CMARK}" --to html --extension table --extension autolink "${INPUT}"
                OUTPUT_VARIABLE body RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CMARK} could not convert ${INPUT}")
endif()
# A table of contents of the sections and their parts, after the title: each heading gets an id
# made of its words.
string(REGEX MATCHALL "<h[23]>[^<]*</h[23]>" headings "${body}")
set(contents "")
foreach(heading IN LISTS headings)
  string(REGEX REPLACE "^<h([23])>([^<]*)</h[23]>$" "\\1" level "${heading}")
  string(REGEX REPLACE "^<h[23]>([^<]*)</h[23]>$" "\\1" text "${heading}")
  string(TOLOWER "${text}" id)
  string(REGEX REPLACE "&[a-z]+;|[^a-z0-9]+" "-" id "${id}")
  string(REGEX REPLACE "^-+|-+$" "" id "${id}")
  string(REPLACE "${heading}" "<h${level} id=\"${id}\">${text}</h${level}>" body "${body}")
  if(level STREQUAL "2")
    string(APPEND contents "<li><a href=\"#${id}\">${text}</a></li>\n")
  else()
    string(APPEND contents "<li class=\"part\"><a href=\"#${id}\">${text}</a></li>\n")
  endif()
endforeach()
string(REGEX REPLACE "(</h1>\n)" "\\1<nav aria-label=\"Contents\">\n<h2>Contents</h2>\n<ul>\n${contents}</ul>\n</nav>\n" body "${body}")

file(WRITE "${OUTPUT}.new" "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${TITLE}</title>
<style>
body { max-width: 50em; margin: 1em auto; padding: 0 1em; font-family: sans-serif;
       line-height: 1.5; color: #222; }
img { max-width: 100%; height: auto; border: 1px solid #ccc; }
table { border-collapse: collapse; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
code, pre { font-family: monospace; background: #f4f4f4; }
pre { padding: 0.5em; overflow-x: auto; }
nav ul { list-style: none; padding-left: 0; }
nav li.part { padding-left: 1.5em; }
</style>
</head>
<body>
<main>
${body}</main>
</body>
</html>
")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
