file(REMOVE_RECURSE
  "libmorvane_vorovuv.a"
)
