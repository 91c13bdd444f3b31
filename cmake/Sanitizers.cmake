# -DKOB_SANITIZE=ON builds everything under AddressSanitizer (with LeakSanitizer)
# and UndefinedBehaviorSanitizer, float-cast-overflow included.
if(KOB_SANITIZE)
  set(KOB_SANITIZER_FLAGS
      -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${KOB_SANITIZER_FLAGS})
  add_link_options(${KOB_SANITIZER_FLAGS})
endif()

# -DKOB_TSAN=ON builds everything under ThreadSanitizer, for the tests of the
# interpreter thread and the main thread (and later the GUI's threads).
if(KOB_TSAN)
  if(KOB_SANITIZE)
    message(FATAL_ERROR "KOB_TSAN and KOB_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
