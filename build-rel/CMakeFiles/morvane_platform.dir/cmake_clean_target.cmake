file(REMOVE_RECURSE
  "libmorvane_platform.a"
)
