#include "platform/web/web_os.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>

// The browser's answers queue up in Module.morvaneOs.events as [kind, text]:
// "copied", "error" (a line for the log), "unopened" (a link no tab took: a
// line for the log and a notice) or "text" (typed or pasted into the text box).
// The C++ formatter leaves the JavaScript below alone.
// clang-format off
EM_JS(void, morvane_os_init, (), {
  const os = Module.morvaneOs = {events : [], box : null};
  os.push = function(kind, text) {
    os.events.push([ kind, text ]);
  };
  // Copying without the async clipboard (older browsers, no permission) goes
  // through a selected text area, which needs the tap that asked for it.
  os.copyOld = function(text) {
    const area = document.createElement("textarea");
    area.value = text;
    area.setAttribute("readonly", "");
    area.style.position = "fixed";
    area.style.opacity = "0";
    document.body.appendChild(area);
    area.select();
    let ok = false;
    try {
      ok = document.execCommand("copy");
    } catch (e) {
    }
    area.remove();
    if (ok)
      os.push("copied", "");
    else
      os.push("error", "Cannot copy to the clipboard");
  };
  os.copy = function(text) {
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(text).then(
          function() { os.push("copied", ""); }, function() { os.copyOld(text); });
    else
      os.copyOld(text);
  };
});

EM_JS(void, morvane_os_open, (const char* url), {
  const u = UTF8ToString(url);
  const w = window.open(u, "_blank");
  if (w)
    w.opener = null;  // the game's page stays out of the new tab's reach
  else
    Module.morvaneOs.push("unopened", "Cannot open " + u + ": the browser blocked the new tab");
});

EM_JS(char*, morvane_os_page_url, (const char* page), {
  const name = UTF8ToString(page).split("/").pop();
  const s = new URL(name === "index.html" ? "./" : name, location.href).href;
  const n = lengthBytesUTF8(s) + 1;
  const p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

EM_JS(void, morvane_os_share, (const char* subject, const char* text), {
  const os = Module.morvaneOs;
  const s = UTF8ToString(subject);
  const t = UTF8ToString(text);
  if (navigator.share)
    navigator.share({title : s, text : t}).catch(function(e) {
      if (e.name !== "AbortError") os.copy(t);  // closing the sheet is the player's choice
    });
  else
    os.copy(t);
});

// The age field takes digits (the numeric on-screen keyboard), the level
// code field letters and digits.
EM_JS(void, morvane_os_text_box, (int on, int digits), {
  const os = Module.morvaneOs;
  if (!os.box) {
    const box = os.box = document.createElement("input");
    box.type = "text";
    box.autocomplete = "off";
    box.spellcheck = false;
    box.setAttribute("autocorrect", "off");
    box.style.cssText =
        "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;font-size:16px";
    // Typed characters come from the box only: SDL hears the keys but not the
    // key presses, so nothing is typed twice.
    box.addEventListener(
        "keypress", function(e) { e.stopPropagation(); });
    box.addEventListener(
        "input", function() {
          if (box.value) os.push("text", box.value);
          box.value = "";
        });
    // A paste (Ctrl+V, the phone's paste) brings the clipboard's text as it
    // is, once: the box itself takes nothing.
    box.addEventListener(
        "paste", function(e) {
          const text = e.clipboardData ? e.clipboardData.getData("text") : "";
          if (text) os.push("text", text);
          e.preventDefault();
        });
    document.body.appendChild(box);
  }
  os.box.inputMode = digits ? "numeric" : "text";
  os.box.setAttribute("autocapitalize", digits ? "off" : "characters");
  os.box.setAttribute("aria-label", digits ? "Age" : "Level code");
  if (on)
    os.box.focus({preventScroll : true});
  else
    os.box.blur();
});

EM_JS(char*, morvane_os_next, (), {
  const os = Module.morvaneOs;
  if (!os || os.events.length == 0) return 0;
  const e = os.events.shift();
  const s = e[0] + ":" + e[1];
  const n = lengthBytesUTF8(s) + 1;
  const p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
// clang-format on

namespace platform::web {

WebOs::WebOs(eng::Log& log, std::function<void(const std::string&)> notice)
    : log_(log), notice_(std::move(notice)) {
  morvane_os_init();
}

void WebOs::openUrl(const std::string& url) {
  morvane_os_open(url.c_str());
}

std::string WebOs::shippedPageUrl(const std::string& page) const {
  char* raw = morvane_os_page_url(page.c_str());
  std::string url(raw ? raw : "");
  std::free(raw);
  return url;
}

void WebOs::shareText(const std::string& subject, const std::string& text) {
  morvane_os_share(subject.c_str(), text.c_str());
}

void WebOs::setTextKind(eng::TextKind kind) {
  kind_ = kind;
}

void WebOs::setTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
  morvane_os_text_box(on ? 1 : 0, kind_ == eng::TextKind::Digits ? 1 : 0);
}

std::string WebOs::poll() {
  std::string typed;
  while (char* raw = morvane_os_next()) {
    const std::string e(raw);
    std::free(raw);
    const size_t colon = e.find(':');
    const std::string kind = e.substr(0, colon), text = e.substr(colon + 1);
    if (kind == "copied" && notice_) notice_(kCopiedNotice);
    if (kind == "error") log_.error(text);
    if (kind == "unopened") {
      log_.error(text);
      if (notice_) notice_(kNoBrowserNotice);
    }
    if (kind == "text") typed += text;
  }
  return typed;
}

}  // namespace platform::web
