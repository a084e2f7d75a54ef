// The drawing buffer's density: the screen's pixel ratio, at most 2. At 2 the
// game's text is as sharp as a phone shows it at arm's length, while a 3x
// screen would draw 2.25 times the pixels of 2x for little to see and miss
// frames. SDL sizes the canvas's buffer by this.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    return Math.min(window.devicePixelRatio || 1, 2);
  },
});
