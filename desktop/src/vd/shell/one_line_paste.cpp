// Pasted text made one line for the boxes that take words.
#include "vd/shell/one_line_paste.hpp"

#include <imgui.h>

namespace vd {

namespace {

bool breaks_line(char c) { return c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f'; }

// The clipboard reader the wrap stands in front of, and what it last gave.
// GUI thread only: the toolkit reads the clipboard while it draws a box.
struct Wrapped {
  const char* (*read)(void*) = nullptr;
  bool one_line = false;  // a OneLinePaste lives
  std::string last;       // the text handed out, alive until the next read
};

Wrapped& wrapped() {
  static Wrapped w;
  return w;
}

// Takes the toolkit's clipboard data unchanged: the clipboard writer,
// which is not wrapped, is handed the same.
const char* read_clipboard(void* user_data) {
  Wrapped& w = wrapped();
  const char* text = w.read ? w.read(user_data) : nullptr;
  if (!w.one_line || !text) return text;
  w.last = one_line(text);
  return w.last.c_str();
}

}  // namespace

std::string one_line(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool in_break = false;
  for (const char c : text) {
    if (breaks_line(c)) {
      if (!in_break) out += ' ';
      in_break = true;
      continue;
    }
    in_break = false;
    out += c;
  }
  return out;
}

void install_one_line_paste(ImGuiIO& io) {
  if (io.GetClipboardTextFn == &read_clipboard) return;
  Wrapped& w = wrapped();
  w.read = io.GetClipboardTextFn;
  io.GetClipboardTextFn = &read_clipboard;
}

OneLinePaste::OneLinePaste() { wrapped().one_line = true; }
OneLinePaste::~OneLinePaste() { wrapped().one_line = false; }

}  // namespace vd
