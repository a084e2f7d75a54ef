file(REMOVE_RECURSE
  "libmorvane_app.a"
)
