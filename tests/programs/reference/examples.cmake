# One test per page of docs/reference/: reference.example.GROUP.FILE runs the
# page's example as a program test, with the .out, .in and .actions files
# beside the page ("()" in a file name is "_f" in the test's name).
file(GLOB kob_reference_pages CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/docs/reference/*/*.txt)
if(NOT KOB_GUI)
  list(FILTER kob_reference_pages EXCLUDE REGEX "/docs/reference/gui-")
endif()
foreach(page ${kob_reference_pages})
  get_filename_component(page_dir ${page} DIRECTORY)
  get_filename_component(group ${page_dir} NAME)
  get_filename_component(file ${page} NAME_WE)
  string(REPLACE "()" "_f" file "${file}")
  add_test(NAME reference.example.${group}.${file}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_example.sh $<TARGET_FILE:kob> ${page})
  set_tests_properties(reference.example.${group}.${file} PROPERTIES TIMEOUT 60)
endforeach()
