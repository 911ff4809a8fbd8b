# cmake -DCMARK=cmark-gfm -DINPUT=manual.md -DOUTPUT=manual.html -DTITLE="..." -P manual_page.cmake
#
# The manual as a page to open with a double click: cmark-gfm turns the Markdown (with its
# tables) into HTML, which goes into a document of its own with a little style. Raw HTML in the
# Markdown is left out, as cmark-gfm does by default.
execute_process(COMMAND "${CMARK}" --to html --extension table --extension autolink "${INPUT}"
                OUTPUT_VARIABLE body RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CMARK} could not convert ${INPUT}")
endif()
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
</style>
</head>
<body>
${body}</body>
</html>
")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
