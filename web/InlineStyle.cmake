# cmake -DPAGE=in.html -DSTYLE=style.css -DOUTPUT=out.html -P InlineStyle.cmake: the page with its
# link to the style sheet replaced by the sheet itself, which then costs no request of its own
# before the page can start its program.
file(READ ${PAGE} page)
file(READ ${STYLE} style)
get_filename_component(name ${STYLE} NAME)
set(link "<link rel=\"stylesheet\" href=\"${name}\">")
string(FIND "${page}" "${link}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no ${link} to put ${name} in place of")
endif()
string(REPLACE "${link}" "<style>\n${style}</style>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
