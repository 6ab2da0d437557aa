// Background work of the desktop: the one result channel (many senders, one
// receiver, unbounded, never blocking), the messages it carries tagged with
// the page and the request they belong to, and the detached worker threads
// (64 MiB stacks) that read questions, search, compute, re-render figures
// for another theme and warm the engine up.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "vd/bridge/compute.hpp"
#include "vd/bridge/search.hpp"

namespace tf {
struct InstalledModel;
}

namespace vd {

// A finished compute. `generation` numbers the compute and `page` the page
// visit it was started for; the App applies it only while both are current.
struct Computed {
  ResultView view;
  std::string request;  // empty after a caught failure
  std::vector<RenderedFigure> figures;
  std::uint64_t generation = 0;
  bool dark = false;  // the theme the figures were drawn for
  std::uint64_t page = 0;
};

// Figures rasterised again for another theme.
struct FiguresRedrawn {
  std::vector<RenderedFigure> figures;
  std::uint64_t generation = 0;
  bool dark = false;
  std::uint64_t page = 0;
};

// A question read. `question` numbers the question and `page` the page
// visit it was asked on.
struct Asked {
  AskView result;
  std::uint64_t question = 0;
  std::uint64_t page = 0;
};

// The search panel's hits for a query, searched on a worker so that typing
// in the search box never waits for the engine.
struct Searched {
  std::string query;
  std::vector<SearchHit> hits;
};

using WorkerMessage = std::variant<Computed, FiguresRedrawn, Asked, Searched>;

namespace detail {
struct ChannelState {
  std::mutex lock;
  std::deque<WorkerMessage> queue;
  bool receiver_alive = true;
};
}  // namespace detail

// The sending end; copies share the channel.
class ResultSender {
 public:
  ResultSender() = default;
  // False (and the message dropped) when the receiver no longer exists.
  bool send(WorkerMessage message) const;

 private:
  friend struct ResultChannel;
  explicit ResultSender(std::shared_ptr<detail::ChannelState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::ChannelState> state_;
};

// The receiving end; one per channel, not copyable.
class ResultReceiver {
 public:
  ResultReceiver() = default;
  ResultReceiver(ResultReceiver&&) noexcept = default;
  ResultReceiver& operator=(ResultReceiver&& other) noexcept;
  ResultReceiver(const ResultReceiver&) = delete;
  ResultReceiver& operator=(const ResultReceiver&) = delete;
  ~ResultReceiver();

  // The oldest waiting message, without blocking.
  std::optional<WorkerMessage> try_receive();

 private:
  friend struct ResultChannel;
  explicit ResultReceiver(std::shared_ptr<detail::ChannelState> s) : state_(std::move(s)) {}
  void close();
  std::shared_ptr<detail::ChannelState> state_;
};

struct ResultChannel {
  ResultSender sender;
  ResultReceiver receiver;
  static ResultChannel create();
};

// How a worker asks the GUI for a new frame; callable from any thread. May
// be empty.
using RepaintHandle = std::function<void()>;

struct ComputeJob {
  ResultSender sender;
  ComputeRequest request;
  const tf::InstalledModel* model = nullptr;
  RepaintHandle context;
  std::uint64_t generation = 0;
  bool dark = false;
  std::uint64_t page = 0;
};

struct RerenderJob {
  ResultSender sender;
  std::vector<RenderedFigure> figures;
  RepaintHandle context;
  std::uint64_t generation = 0;
  bool dark = false;
  std::uint64_t page = 0;
};

struct AskJob {
  ResultSender sender;
  std::string question;
  RepaintHandle context;
  std::uint64_t number = 0;  // the question's number
  std::uint64_t page = 0;
};

struct SearchJob {
  ResultSender sender;
  std::string query;
  std::size_t limit = 0;
  RepaintHandle context;
};

inline constexpr std::size_t kWorkerStackBytes = 64u * 1024u * 1024u;
inline constexpr std::string_view kStoppedUnexpectedly = "This computation stopped unexpectedly. Try other inputs.";
inline constexpr std::string_view kReadingStopped = "Reading this question stopped unexpectedly. Try other words.";

// Runs `work` on a new detached thread with a 64 MiB stack; false (and the
// work dropped) when the thread cannot be started.
bool spawn_worker(std::function<void()> work);

// The worker bodies (run on the calling thread). A defect of the compiled-in
// data met by any of them stops the program (see fatal.hpp).
void compute_worker(ComputeJob job);
void rerender_worker(RerenderJob job);
void ask_worker(AskJob job);
void search_worker(SearchJob job);
void warm_up_worker();

// Each starts its worker on a new thread; false when the thread could not
// be started.
bool start_compute_worker(ComputeJob job);
bool start_rerender_worker(RerenderJob job);
bool start_ask_worker(AskJob job);
bool start_search_worker(SearchJob job);
bool start_warm_up_worker();

// The view a compute gets when it stopped unexpectedly.
ResultView stopped_view();

}  // namespace vd
