# The warning policy of our own code; generated sources relax it.
add_library(kob_warnings INTERFACE)
target_compile_options(kob_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wformat=2 -Wnon-virtual-dtor -Woverloaded-virtual)
if(KOB_WERROR)
  target_compile_options(kob_warnings INTERFACE -Werror)
endif()
