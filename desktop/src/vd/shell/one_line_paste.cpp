// Pasted text made one line for the boxes that take words.
#include "vd/shell/one_line_paste.hpp"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include <imgui.h>

namespace vd {

namespace {

bool breaks_line(char c) { return c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f'; }

// The clipboard reader the wrap stands in front of, and what it last gave.
// GUI thread only: the toolkit reads the clipboard while it draws a box.
struct Wrapped {
  const char* (*read)(void*) = nullptr;
  LateClipboard late;
  std::string box;   // the box a OneLinePaste is held around; empty when none
  std::string last;  // the text handed out, alive until the next read
  // The paste asked of the late reader and not yet put in: the box it is
  // for (empty when none waits), the serial number of the asking, and how
  // many times Ctrl+V was pressed for it.
  std::string waiting_box;
  std::uint64_t serial = 0;
  std::size_t times = 0;
};

Wrapped& wrapped() {
  static Wrapped w;
  return w;
}

// The late reader's answer, from whichever thread it comes.
struct Answer {
  std::mutex lock;
  std::uint64_t serial = 0;  // of the asking answered; 0 before any
  std::optional<std::string> text;
};

Answer& answer() {
  static Answer a;
  return a;
}

// Takes the toolkit's clipboard data unchanged: the clipboard writer,
// which is not wrapped, is handed the same. In a one-line box with a late
// reader and a clipboard held elsewhere, asks for the text and hands the
// toolkit nothing, which leaves the box as it is.
const char* read_clipboard(void* user_data) {
  Wrapped& w = wrapped();
  if (!w.box.empty() && w.late.ask && !(w.late.held_here && w.late.held_here())) {
    if (w.waiting_box == w.box) {
      ++w.times;
      return nullptr;
    }
    w.waiting_box = w.box;
    w.times = 1;
    const std::uint64_t serial = ++w.serial;
    w.late.ask([serial](std::optional<std::string> text) {
      Answer& a = answer();
      std::lock_guard<std::mutex> g(a.lock);
      a.serial = serial;
      a.text = std::move(text);
    });
    return nullptr;
  }
  const char* text = w.read ? w.read(user_data) : nullptr;
  if (w.box.empty() || !text) return text;
  w.last = one_line(text);
  return w.last.c_str();
}

// `text` without the control characters a one-line box drops from a paste
// (those one_line leaves: NUL to US but the line breaks, and DEL).
std::string typeable(std::string text) {
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  return text;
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

void install_one_line_paste(ImGuiIO& io, LateClipboard late) {
  Wrapped& w = wrapped();
  w.late = std::move(late);
  w.waiting_box.clear();
  if (io.GetClipboardTextFn == &read_clipboard) return;
  w.read = io.GetClipboardTextFn;
  io.GetClipboardTextFn = &read_clipboard;
}

OneLinePaste::OneLinePaste(std::string_view box) { wrapped().box = box; }

OneLinePaste::~OneLinePaste() {
  Wrapped& w = wrapped();
  // A box left before its paste came takes none later.
  if (w.waiting_box == w.box && !ImGui::IsItemActive()) w.waiting_box.clear();
  w.box.clear();
}

bool take_late_paste(ImGuiInputTextCallbackData* data) {
  Wrapped& w = wrapped();
  if (w.waiting_box.empty() || w.waiting_box != w.box) return false;
  std::optional<std::string> text;
  {
    Answer& a = answer();
    std::lock_guard<std::mutex> g(a.lock);
    if (a.serial != w.serial) return false;
    text = std::move(a.text);
    a.text.reset();
  }
  w.waiting_box.clear();
  if (!text) return false;
  const std::string line = typeable(one_line(*text));
  if (line.empty()) return false;
  std::string pasted;
  for (std::size_t i = 0; i < w.times; ++i) pasted += line;
  const int from = std::min(data->SelectionStart, data->SelectionEnd);
  const int to = std::max(data->SelectionStart, data->SelectionEnd);
  if (to > from) data->DeleteChars(from, to - from);
  data->InsertChars(from, pasted.data(), pasted.data() + pasted.size());
  data->CursorPos = from + static_cast<int>(pasted.size());
  data->SelectionStart = data->SelectionEnd = data->CursorPos;
  return true;
}

int one_line_box_callback(ImGuiInputTextCallbackData* data) {
  if (data->EventFlag == ImGuiInputTextFlags_CallbackAlways) take_late_paste(data);
  return 0;
}

}  // namespace vd
