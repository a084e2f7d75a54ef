file(REMOVE_RECURSE
  "libmorvane_block.a"
)
