# The IDE's data made from the sources at build time, by Kob programs run
# with the freshly built kob (tools/ide/):
#   data/color1 .. data/color5, data/autocompletion   the editor's word lists,
#       from every keyword of frontend/lexer.l (tools/ide/words.kob)
#   data/Help_En.dat, data/Help_En_Index.dat          the command reference,
#   doc/reference.html                                and its HTML page, from
#       docs/reference/*/*.txt (tools/ide/help.kob)
#   doc/index.html, doc/ide.html, doc/guide.html      the pages the Help menu
#       opens, from docs/*.md (tools/ide/markdown.kob), with doc/img/, the
#       pictures of docs/img/
# docs/reference/README.md describes the reference pages and their files.
include_guard(GLOBAL)

if(NOT DEFINED KOB_IDE_BUILD_DIR)
  set(KOB_IDE_BUILD_DIR ${CMAKE_BINARY_DIR}/share/kob/kob-IDE)
endif()
set(kob_ide_data ${KOB_IDE_BUILD_DIR}/data)
set(kob_tools ${CMAKE_SOURCE_DIR}/tools/ide)

set(kob_word_lists)
foreach(list color1 color2 color3 color4 color5 autocompletion)
  list(APPEND kob_word_lists ${kob_ide_data}/${list})
endforeach()
add_custom_command(
  OUTPUT ${kob_word_lists}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${kob_ide_data}
  COMMAND $<TARGET_FILE:kob> ${kob_tools}/words.kob ${CMAKE_SOURCE_DIR}/frontend/lexer.l
          ${kob_tools}/word-groups.txt ${kob_ide_data}
  DEPENDS kob ${kob_tools}/words.kob ${kob_tools}/word-groups.txt
          ${CMAKE_SOURCE_DIR}/frontend/lexer.l
  COMMENT "Writing the IDE's word lists"
  VERBATIM)

# The pages in their order: the core groups, then the GUI groups, each by
# file name. The list file changes only when a page comes or goes.
file(GLOB kob_reference_core CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/reference/[0-9]*/*.txt)
file(GLOB kob_reference_gui CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/reference/gui-*/*.txt)
list(SORT kob_reference_core)
list(SORT kob_reference_gui)
set(kob_reference_pages ${kob_reference_core} ${kob_reference_gui})
list(JOIN kob_reference_pages "\n" kob_reference_list)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/reference/pages.list CONTENT "${kob_reference_list}\n")

set(kob_help ${kob_ide_data}/Help_En.dat ${kob_ide_data}/Help_En_Index.dat
  ${KOB_IDE_BUILD_DIR}/doc/reference.html)
add_custom_command(
  OUTPUT ${kob_help}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${kob_ide_data} ${KOB_IDE_BUILD_DIR}/doc
  COMMAND $<TARGET_FILE:kob> ${kob_tools}/help.kob ${CMAKE_BINARY_DIR}/reference/pages.list
          ${kob_ide_data}/autocompletion ${kob_help}
  DEPENDS kob ${kob_tools}/help.kob ${CMAKE_BINARY_DIR}/reference/pages.list
          ${kob_reference_pages} ${kob_ide_data}/autocompletion
  COMMENT "Writing the command reference"
  VERBATIM)

# The Markdown pages, and the pictures they show beside them in doc/img/.
set(kob_ide_doc ${KOB_IDE_BUILD_DIR}/doc)
set(kob_doc_pages)
foreach(page index ide guide)
  add_custom_command(
    OUTPUT ${kob_ide_doc}/${page}.html
    COMMAND ${CMAKE_COMMAND} -E make_directory ${kob_ide_doc}
    COMMAND $<TARGET_FILE:kob> ${kob_tools}/markdown.kob ${CMAKE_SOURCE_DIR}/docs/${page}.md
            ${kob_ide_doc}/${page}.html
    DEPENDS kob ${kob_tools}/markdown.kob ${CMAKE_SOURCE_DIR}/docs/${page}.md
    COMMENT "Writing doc/${page}.html"
    VERBATIM)
  list(APPEND kob_doc_pages ${kob_ide_doc}/${page}.html)
endforeach()
file(GLOB kob_doc_images CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/img/*.png)
foreach(image ${kob_doc_images})
  get_filename_component(name ${image} NAME)
  add_custom_command(
    OUTPUT ${kob_ide_doc}/img/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${image} ${kob_ide_doc}/img/${name}
    DEPENDS ${image}
    VERBATIM)
  list(APPEND kob_doc_pages ${kob_ide_doc}/img/${name})
endforeach()

add_custom_target(kob_ide_data ALL DEPENDS ${kob_word_lists} ${kob_help} ${kob_doc_pages})
