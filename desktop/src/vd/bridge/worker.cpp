// The result channel and the worker threads of the desktop.

#include "vd/bridge/worker.hpp"

#include <pthread.h>

#include <exception>
#include <stdexcept>

#include "tf/model.hpp"
#include "vd/bridge/fatal.hpp"
#include "vo/core/thread_caches.hpp"
#include "vo/search/ask_search.hpp"

namespace vd {

// A default-constructed sender has no channel and always returns false. Checking `receiver_alive`
// under the lock ensures no message enters the queue after close() has returned.
bool ResultSender::send(WorkerMessage message) const {
  if (!state_) return false;
  std::lock_guard<std::mutex> g(state_->lock);
  if (!state_->receiver_alive) return false;
  state_->queue.push_back(std::move(message));
  return true;
}

// Clearing the queue frees any messages still waiting. The state itself lives on as long as any
// sender holds it.
void ResultReceiver::close() {
  if (!state_) return;
  std::lock_guard<std::mutex> g(state_->lock);
  state_->receiver_alive = false;
  state_->queue.clear();
}

ResultReceiver& ResultReceiver::operator=(ResultReceiver&& other) noexcept {
  if (this != &other) {
    // The receiver's current channel is closed first, so senders still attached to it get false
    // from then on.
    close();
    state_ = std::move(other.state_);
  }
  return *this;
}

ResultReceiver::~ResultReceiver() { close(); }

std::optional<WorkerMessage> ResultReceiver::try_receive() {
  if (!state_) return std::nullopt;
  std::lock_guard<std::mutex> g(state_->lock);
  if (state_->queue.empty()) return std::nullopt;
  WorkerMessage m = std::move(state_->queue.front());
  state_->queue.pop_front();
  return m;
}

ResultChannel ResultChannel::create() {
  auto state = std::make_shared<detail::ChannelState>();
  return ResultChannel{ResultSender(state), ResultReceiver(state)};
}

namespace {

void* run_work(void* arg) {
  // Takes ownership of the function boxed by spawn_worker; it is freed when this function returns.
  std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(arg));
  try {
    (*work)();
  } catch (const tf::BundledDataError& e) {
    // A defect in the compiled-in data ends the whole program even when it is met on a worker
    // thread.
    stop_program(e.what());
  } catch (...) {
    // A worker reports only through its message; nothing else escapes.
  }
  // The engine's number library keeps caches per thread; this one ends.
  vo::release_thread_caches();
  return nullptr;
}

void request_repaint(const RepaintHandle& context) {
  if (context) context();
}

}  // namespace

bool spawn_worker(std::function<void()> work) {
  pthread_attr_t attr;
  // On a detached thread nothing ever joins, so every result must leave through the work's own
  // message.
  if (pthread_attr_init(&attr) != 0) return false;
  bool ok = pthread_attr_setstacksize(&attr, kWorkerStackBytes) == 0 &&
            pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0;
  if (ok) {
    // pthread_create passes only a void pointer, so the work is boxed on the heap. It is deleted
    // here only when the thread fails to start; otherwise run_work owns it.
    auto* boxed = new std::function<void()>(std::move(work));
    pthread_t thread;
    ok = pthread_create(&thread, &attr, &run_work, boxed) == 0;
    if (!ok) delete boxed;
  }
  // Destroying the attributes after pthread_create does not affect the thread already created.
  pthread_attr_destroy(&attr);
  return ok;
}

ResultView stopped_view() {
  ResultView v;
  v.outcome = vo::Outcome::InternalError;
  v.message = std::string(kStoppedUnexpectedly);
  v.elapsed_ms = 0.0;
  v.solved = false;
  return v;
}

void compute_worker(ComputeJob job) {
  Computed message;
  try {
    // The missing-model error is caught below like any other failure and reported as the stopped
    // view.
    if (!job.model) throw std::logic_error("compute job without a model");
    ComputeOutput out = compute::compute(*job.model, job.request);
    std::vector<RenderedFigure> figures;
    // Figures are drawn only for a solved result, at scale 2.0, in the job's theme.
    if (out.view.solved) figures = compute::figures(job.model->engine_pack, out.request, job.dark, 2.0f);
    // Figures of the worked example's answer speak of its inputs, not the
    // user's.
    if (out.view.worked_example)
      for (RenderedFigure& f : figures) f.caption = worked_example_caption(f.caption);
    message.view = std::move(out.view);
    message.request = std::move(out.request);
    message.figures = std::move(figures);
  } catch (const tf::BundledDataError& e) {
    stop_program(e.what());
  } catch (...) {
    message.view = stopped_view();
    // Anything already filled in before the failure is cleared, so a failure never carries a
    // partial request or partial figures.
    message.request.clear();
    message.figures.clear();
  }
  // The tags are set outside the try, so a failed compute is still matched against the current
  // generation and page before the App shows it.
  message.generation = job.generation;
  message.page = job.page;
  message.dark = job.dark;
  job.sender.send(std::move(message));
  // The repaint is requested after the send, so the frame it triggers can already take the
  // message.
  request_repaint(job.context);
}

void rerender_worker(RerenderJob job) {
  for (RenderedFigure& f : job.figures) {
    std::optional<FigureImage> img;
    try {
      // A figure that fails to render keeps its other fields but loses its image rather than
      // keeping the image of the old theme.
      img = compute::render_svg(f.svg, job.dark, 2.0f);
    } catch (...) {
      img.reset();
    }
    if (img) f.image = std::make_shared<const FigureImage>(std::move(*img));
    else f.image.reset();
  }
  FiguresRedrawn message{std::move(job.figures), job.generation, job.dark, job.page};
  job.sender.send(std::move(message));
  request_repaint(job.context);
}

void ask_worker(AskJob job) {
  Asked message;
  try {
    message.result = search::ask(job.question);
  } catch (const tf::BundledDataError& e) {
    stop_program(e.what());
  } catch (...) {
    // A failed reading offers no closest capabilities.
    message.result = AskFailure{std::string(kReadingStopped), {}};
  }
  message.question = job.number;
  message.page = job.page;
  job.sender.send(std::move(message));
  request_repaint(job.context);
}

void search_worker(SearchJob job) {
  Searched message;
  // The query is set before the search, so a failed search still reports which query it answered,
  // with no hits.
  message.query = job.query;
  try {
    message.hits = search::search(job.query, job.limit);
  } catch (const tf::BundledDataError& e) {
    stop_program(e.what());
  } catch (...) {
    message.hits.clear();
  }
  job.sender.send(std::move(message));
  request_repaint(job.context);
}

void warm_up_worker() {
  const vo::Pack& pack = tf::INSTALLED_MODELS[0].engine_pack();
  (void)vo::search(pack, "energy", 1);
  // The display data and the index too, so that the first page opened does
  // not parse them on the window's thread.
  (void)model_data(0);
  (void)model_index();
}

bool start_compute_worker(ComputeJob job) {
  // The lambda is mutable so the job captured by move can be moved again into the worker body.
  return spawn_worker([job = std::move(job)]() mutable { compute_worker(std::move(job)); });
}

bool start_rerender_worker(RerenderJob job) {
  return spawn_worker([job = std::move(job)]() mutable { rerender_worker(std::move(job)); });
}

bool start_ask_worker(AskJob job) {
  return spawn_worker([job = std::move(job)]() mutable { ask_worker(std::move(job)); });
}

bool start_search_worker(SearchJob job) {
  return spawn_worker([job = std::move(job)]() mutable { search_worker(std::move(job)); });
}

bool start_warm_up_worker() { return spawn_worker([] { warm_up_worker(); }); }

}  // namespace vd
