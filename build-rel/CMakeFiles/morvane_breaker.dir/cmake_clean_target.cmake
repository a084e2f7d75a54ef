file(REMOVE_RECURSE
  "libmorvane_breaker.a"
)
