file(REMOVE_RECURSE
  "libmorvane_engine.a"
)
