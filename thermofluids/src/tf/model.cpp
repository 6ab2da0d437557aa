#include "tf/model.hpp"

#include <cstdint>
#include <utility>

#include "tf/display_data.hpp"
#include "tf/procedures.hpp"
#include "vo/runtime/py.hpp"

// The pack document, pulled into the program by the assembler (see the
// model's CMakeLists.txt); a zero byte follows the counted bytes.
extern "C" {
extern const char tf_pack_document[];
extern const std::uint64_t tf_pack_document_size;
}

namespace tf {

namespace {

// The embedded document lasts as long as the program: the pack may refer to it.
vo::Pack load_thermofluids_pack() { return build_model_pack(pack_document(), vo::TextLife::Lasting); }

PackCell& thermofluids_cell() {
  static PackCell cell(&load_thermofluids_pack);
  return cell;
}

}  // namespace

const InstalledModel THERMOFLUIDS_MODEL{"thermofluids", &thermofluids_pack, display_document()};
constinit const std::span<const InstalledModel> INSTALLED_MODELS{&THERMOFLUIDS_MODEL, 1};

BundledDataError::BundledDataError(const std::string& loader_error, std::string where)
    : std::runtime_error("the bundled model data is valid: " + vo::debug_quoted(loader_error)), where_(std::move(where)) {}

std::string_view pack_document() { return {tf_pack_document, static_cast<std::size_t>(tf_pack_document_size)}; }

vo::Pack build_model_pack(std::string_view document, vo::TextLife life) {
  vo::Fallible<vo::Pack> loaded = vo::load_pack(document, life);
  if (!loaded) throw BundledDataError(loaded.error(), "thermofluids/src/tf/model.cpp:" + std::to_string(__LINE__));
  vo::Pack pack = std::move(*loaded);
  pack.native = &run_native;
  return pack;
}

const vo::Pack& PackCell::get() {
  if (const vo::Pack* p = ready_.load(std::memory_order_acquire)) return *p;
  std::lock_guard<std::mutex> lock(building_);
  if (const vo::Pack* p = ready_.load(std::memory_order_acquire)) return *p;
  // The hook is in the pack before the pointer is published, so no caller
  // ever sees the pack without it.
  pack_ = std::make_unique<vo::Pack>(loader_());
  ready_.store(pack_.get(), std::memory_order_release);
  return *pack_;
}

const vo::Pack& thermofluids_pack() { return thermofluids_cell().get(); }

}  // namespace tf
