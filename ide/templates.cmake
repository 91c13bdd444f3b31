# The preview pictures of the IDE's templates, made at build time: each
# template runs under scripted user actions that end with a screenshot
# (tools/ide-data/make_preview.sh), and the picture goes to
# ${KOB_IDE_BUILD_DIR}/Templates/img/NAME.png, as Templates/TemplateList names
# it. They need the GUI library; without it there are none, and a
# ThreadSanitizer build (whose Qt is not instrumented, so that every handover
# to the GUI thread looks like a race to it) makes none either.
set(kob_ide_source ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(kob_ide_tools ${CMAKE_CURRENT_LIST_DIR}/../tools/ide-data ABSOLUTE)

if(NOT DEFINED KOB_IDE_BUILD_DIR)
  set(KOB_IDE_BUILD_DIR ${CMAKE_BINARY_DIR}/share/kob/kob-IDE)
endif()

# The templates are the names after the "#" lines of the list. A console
# template's preview shows its session in a terminal-like window, with the
# prompt it reads its lines after.
set(kob_ide_list ${kob_ide_source}/Templates/TemplateList)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kob_ide_list})
file(STRINGS ${kob_ide_list} kob_ide_list_lines)
set(kob_ide_templates)
set(after_mark FALSE)
foreach(line ${kob_ide_list_lines})
  if(after_mark)
    list(APPEND kob_ide_templates ${line})
  endif()
  string(COMPARE EQUAL "${line}" "#" after_mark)
endforeach()
set(KOB_IDE_CONSOLE_PROMPT_Console "> ")
# The frame of the New Program window that shows a preview: as wide as the
# picture it draws there at its own size, and as high as the frame's inside.
set(KOB_IDE_PREVIEW_WIDTH 369)
set(KOB_IDE_PREVIEW_HEIGHT 214)

if(KOB_GUI AND NOT KOB_TSAN)
  set(previews)
  foreach(template ${kob_ide_templates})
    set(png ${KOB_IDE_BUILD_DIR}/Templates/img/${template}.png)
    set(inputs ${kob_ide_tools}/previews/${template}.actions)
    set(prompt)
    if(DEFINED KOB_IDE_CONSOLE_PROMPT_${template})
      set(prompt ${KOB_IDE_CONSOLE_PROMPT_${template}})
      list(APPEND inputs ${kob_ide_tools}/console_preview.kob
           ${kob_ide_tools}/previews/${template}.in)
    endif()
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${kob_ide_tools}/make_preview.sh $<TARGET_FILE:kob>
              ${kob_ide_source}/Templates/${template} ${png}
              ${KOB_IDE_PREVIEW_WIDTH} ${KOB_IDE_PREVIEW_HEIGHT} ${prompt}
      DEPENDS kob kobgui ${kob_ide_source}/Templates/${template} ${inputs}
              ${kob_ide_tools}/make_preview.sh ${kob_ide_tools}/fit_preview.kob
              ${kob_ide_tools}/pixels.kob
      COMMENT "Making the preview of the template ${template}"
      VERBATIM)
    list(APPEND previews ${png})
  endforeach()
  add_custom_target(kob-ide-previews ALL DEPENDS ${previews})
endif()
