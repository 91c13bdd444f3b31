# -DKOB_SANITIZE=ON builds everything under AddressSanitizer (with LeakSanitizer)
# and UndefinedBehaviorSanitizer, float-cast-overflow included.
if(KOB_SANITIZE)
  set(KOB_SANITIZER_FLAGS
      -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${KOB_SANITIZER_FLAGS})
  add_link_options(${KOB_SANITIZER_FLAGS})
endif()
