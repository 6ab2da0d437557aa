// The thermofluids model's registration: the record through which the
// program knows the model, the list of installed models, and the accessor
// that builds the model's capability pack once per process from the pack
// document compiled into the program, with the model's native-procedure hook
// in its native slot.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vo/engine/pack.hpp"

namespace tf {

// One model compiled into the program. A constant with static lifetime.
struct InstalledModel {
  std::string_view id;                // "thermofluids"
  const vo::Pack& (*engine_pack)();   // builds the pack on first use, then returns it
  std::string_view model_json;        // the display-data document (display_data.hpp)
};

// This model's record and the fixed list of installed models (one entry).
// The record's document length is known only once the program is linked, so
// the record is filled while static objects are initialised, before main:
// code that runs during that initialisation must not read it.
extern const InstalledModel THERMOFLUIDS_MODEL;
extern const std::span<const InstalledModel> INSTALLED_MODELS;

// The one shared pack of this model, with `run_native` in its native slot.
// The first call builds it; concurrent first callers wait and then receive
// the same pack. A failed build stores nothing and throws
// BundledDataError; the next call tries again. After the build the call
// takes no lock.
const vo::Pack& thermofluids_pack();

// The pack document compiled into the program.
std::string_view pack_document();

// A compiled-in document that the engine's loader rejects: a defect of the
// build, never of input. what() is "the bundled model data is valid: " and
// the loader's error in double quotes with escapes; `where` names the
// registration module's source location.
class BundledDataError : public std::runtime_error {
 public:
  BundledDataError(const std::string& loader_error, std::string where);
  const std::string& where() const noexcept { return where_; }

 private:
  std::string where_;
};

// Loads a pack document and installs the model's hook in it; throws
// BundledDataError when the loader rejects the document. `life` as for
// vo::load_pack.
vo::Pack build_model_pack(std::string_view document, vo::TextLife life = vo::TextLife::Passing);

// A process-wide cell filled once by a loader. get() returns the stored
// pack without locking once it exists; otherwise one caller runs the loader
// while the others wait for it. A loader that throws leaves the cell empty
// and the exception goes to its caller; the next get() runs the loader again.
class PackCell {
 public:
  using Loader = vo::Pack (*)();
  explicit PackCell(Loader loader) noexcept : loader_(loader) {}
  PackCell(const PackCell&) = delete;
  PackCell& operator=(const PackCell&) = delete;

  const vo::Pack& get();

 private:
  Loader loader_;
  std::atomic<const vo::Pack*> ready_{nullptr};
  std::mutex building_;
  std::unique_ptr<vo::Pack> pack_;
};

}  // namespace tf
