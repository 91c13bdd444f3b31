# The preview pictures of the IDE's templates, made at build time: each
# template runs under scripted user actions that end with a screenshot
# (tools/ide-data/make_preview.sh), and the picture goes to
# ${KOB_IDE_BUILD_DIR}/Templates/img/NAME.png, as Templates/TemplateList names
# it. They need the GUI library; without it there are none.
include_guard(GLOBAL)

set(kob_ide_source ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(kob_ide_tools ${CMAKE_CURRENT_LIST_DIR}/../tools/ide-data ABSOLUTE)

if(NOT DEFINED KOB_IDE_BUILD_DIR)
  set(KOB_IDE_BUILD_DIR ${CMAKE_BINARY_DIR}/share/kob/kob-IDE)
endif()

# The templates in the order of the list; a console template's preview shows
# its session in a terminal-like window, with the prompt it reads after.
set(KOB_IDE_TEMPLATES Standard Console Window Menus Drawing)
set(KOB_IDE_CONSOLE_PROMPT_Console "> ")
# The frame of the New Program window that shows a preview: as wide as the
# picture it draws there at its own size, and as high as the frame's inside.
set(KOB_IDE_PREVIEW_WIDTH 369)
set(KOB_IDE_PREVIEW_HEIGHT 214)

if(KOB_GUI)
  set(previews)
  foreach(template ${KOB_IDE_TEMPLATES})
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
