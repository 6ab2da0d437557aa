// A store of what a function of a short text alone gave, for a thread that
// asks for it again and again: the question reader reads the same capability
// texts (names, meanings, symbol descriptions) for every candidate of every
// question. Longer texts are not kept, and a full store is emptied before it
// takes more, so its size stays bounded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vo/engine/pack.hpp"

namespace vo {

template <class Value>
class KeptByText {
 public:
  KeptByText(std::size_t capacity, std::size_t longest) : capacity_(capacity), longest_(longest) {}

  // What `make(text)` gives, from the store when it has it.
  template <class Make>
  Value get(std::string_view text, Make&& make) {
    if (text.size() > longest_) return make(text);
    if (const auto it = kept_.find(text); it != kept_.end()) return it->second;
    Value value = make(text);
    if (kept_.size() >= capacity_) kept_.clear();
    kept_.emplace(std::string(text), value);
    return value;
  }

 private:
  std::size_t capacity_;
  std::size_t longest_;
  std::unordered_map<std::string, Value, TextHash, TextEq> kept_;
};

}  // namespace vo
