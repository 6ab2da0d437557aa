// The application object: everything the window shows lives here (the page,
// the search and question texts, the last reading, the compute generation,
// the theme and the one-frame requests), with the operations that change
// the page and start work. GUI thread only; the question reader and the
// computes run on workers whose results come back tagged with the page
// visit and the question or compute they belong to.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "vd/bridge/compute.hpp"
#include "vd/bridge/data.hpp"
#include "vd/bridge/search.hpp"
#include "vd/bridge/worker.hpp"
#include "vd/shell/math_paint.hpp"

namespace tf {
struct InstalledModel;
}

namespace vd {

// A GPU texture owned by a shown figure; released with it.
class Texture {
 public:
  Texture() = default;
  Texture(unsigned id, std::uint32_t w, std::uint32_t h) : id_(id), width_(w), height_(h) {}
  Texture(Texture&& o) noexcept : id_(std::exchange(o.id_, 0)), width_(o.width_), height_(o.height_) {}
  Texture& operator=(Texture&& o) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();
  unsigned id() const { return id_; }
  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }

 private:
  unsigned id_ = 0;
  std::uint32_t width_ = 0, height_ = 0;
};

struct ShownFigure {
  std::optional<Texture> texture;
  RenderedFigure figure;
};

using CapRef = std::pair<std::string, std::string>;  // (model id, capability key)

struct CapabilityPage {
  std::string key;
  std::string title;
  std::string topic;
  CapabilityForm form;
  std::vector<ShownFigure> figures;
  std::optional<ResultView> result;
  std::optional<std::string> last_request;
  const tf::InstalledModel* model = nullptr;
  const CapData* cap_data = nullptr;
  CapFormulas formulas;  // cap_data's formula trees, read when the page opens
  bool figures_dark = false;
  // The compute whose answer (result and figures) the page shows: figures
  // redrawn for another theme are taken only while that answer is shown.
  std::uint64_t shown_generation = 0;
  bool busy = false;
};

struct HomePage {};
struct ModelPage {
  std::string model;
};
using Page = std::variant<HomePage, ModelPage, std::unique_ptr<CapabilityPage>>;

// How workers ask for a new frame, and how figure images become textures:
// the window provides both; tests leave them empty.
// Writes one line to standard error.
void warn_on_stderr(const std::string& line);

struct GuiContext {
  RepaintHandle repaint;
  // Makes a texture of a figure's straight-alpha RGBA pixels, which go to
  // the GPU unchanged: the toolkit's renderer blends straight alpha.
  std::function<std::optional<Texture>(const FigureImage&)> upload;
  // Start a compute or a question's reading; the defaults run worker
  // threads.
  std::function<bool(ComputeJob)> start_compute = start_compute_worker;
  std::function<bool(AskJob)> start_ask = start_ask_worker;
  std::function<bool(SearchJob)> start_search = start_search_worker;
  std::function<bool(RerenderJob)> start_rerender = start_rerender_worker;
  // One line for the user on standard error (start options that name
  // nothing).
  std::function<void(const std::string&)> warn = warn_on_stderr;
};

// Bringing a question's answer into view: the compute the question started,
// the central panel's scroll offset seen since then, and the one-frame
// request to scroll to the answer once it has arrived.
struct AnswerReveal {
  std::optional<std::uint64_t> generation;
  std::optional<float> scroll_y;
  bool now = false;
};

// The search panel's list: the hits shown and the query they are of, the
// query a worker searches now, and an Enter pressed in the search box before
// the hits of its text had come, which opens the chosen hit once they do.
struct SearchList {
  std::string query;
  std::vector<SearchHit> hits;
  std::optional<std::string> running;
  bool open_when_found = false;
};

// How many hits the search panel lists.
inline constexpr std::size_t kSearchPanelHits = 60;

struct App {
  Page page = HomePage{};
  // Advanced whenever `page` is replaced (show_page): work started for one
  // page visit is never applied to another.
  std::uint64_t page_visit = 0;
  ResultSender sender;
  ResultReceiver receiver;
  std::string search_text;
  SearchList search;
  std::string question;
  // The question handed to the reader last, and the one the held reading or
  // failure is of: the panels echo that one, not the box's text, which the
  // user may be editing into another question.
  std::string question_asked;
  std::string question_shown;
  std::optional<AskReading> reading;
  std::optional<AskFailure> ask_failure;
  std::optional<std::string> focus_input;
  std::optional<CapRef> reading_applied_to;
  std::optional<CapRef> reveal;
  std::size_t selected_hit = 0;
  std::uint64_t generation = 0;
  std::uint64_t questions = 0;  // number of the latest question asked
  bool asking = false;          // that question is being read
  float side_width = 330.0f;    // the side panel's width, kept as the user drags its edge
  bool dark = false;
  bool focus_search = false;
  bool focus_question = false;  // request to put the keyboard focus into the question box
  // Request to move the keyboard focus to the next panel (positive) or the
  // previous one (negative): top bar, search panel, page, in a ring.
  int move_panel = 0;
  bool about_open = false;
  bool scroll_to_top = false;
  AnswerReveal answer_reveal;
};

// The theme the start options ask for: "dark", "light", or else the
// preference the desktop reports.
bool choose_dark(const std::optional<std::string>& theme_value, bool desktop_dark);

// Builds the App after the window exists: fonts and theme are the caller's
// (the window installs them); this makes the channel, starts the warm-up
// and opens the first page.
std::unique_ptr<App> create_app(GuiContext& ctx, std::optional<std::string> open_value,
                                std::optional<std::string> theme_value, std::optional<std::string> ask_value,
                                bool desktop_dark, bool warm_up = true);

// Replaces the page and starts a new page visit.
void show_page(App& app, Page page);

// Opening a page also puts away the card of a question that was not read.
void open_capability(App& app, GuiContext& ctx, std::string_view model, std::string_view key, bool compute);
// The Home page (the brand button) and a model's overview (the browser's
// overview link).
void go_home(App& app);
void open_model_page(App& app, std::string_view model);
void start_compute(App& app, GuiContext& ctx);
// Hands the trimmed question to a reader worker and marks the App as asking;
// the reading is taken when its message arrives (drain_messages).
void ask_question(App& app, GuiContext& ctx);
// Takes a question's reading or failure as the current one.
void take_ask_result(App& app, GuiContext& ctx, AskView result);
void apply_reading(App& app, GuiContext& ctx, std::string_view model, std::string_view key);

// Brings the search panel's list up to the search box's text: at once when
// its hits are known without the engine (a blank box, the query of the
// search cache), else on a search worker, one at a time; while one runs for
// an older text the list stays as it is, and the newest text is searched
// when it reports. True when the list is of the box's text.
bool refresh_search(App& app, GuiContext& ctx);

// The theme switch: flips `dark` and has the shown figures drawn again for
// the new theme (the caller applies the theme to the toolkit).
void switch_theme(App& app, GuiContext& ctx);
// Starts a re-render of the page's figures when they were drawn for another
// theme than the one shown. The job is tagged with the compute whose answer
// the figures belong to, so that it is taken only while that answer is
// shown.
void redraw_figures_for_theme(App& app, GuiContext& ctx);

// The central panel's scroll handling for one frame, given its vertical
// offset: true when it must scroll to its top now (the request is taken).
// While a question's answer is awaited, an offset that changes by any other
// way means the user scrolled, and the answer is then left where it lands.
bool take_scroll_to_top(App& app, float scroll_y);

// True while something on screen moves by itself (the spinner of a running
// compute, of a question being read or of a search), so that the window must keep
// drawing without input.
bool animating(App& app);

// The open capability page, or nullptr.
CapabilityPage* capability_page(App& app);

// Takes every waiting worker message: a compute's result only when it
// belongs to the current compute generation and page visit; redrawn figures
// only when they are of the answer shown, in the theme shown; a reading
// only when it is of the latest question and the page has not changed since
// it was asked. Anything else is dropped. Figures that arrive in a theme
// other than the one shown are drawn again.
void drain_messages(App& app, GuiContext& ctx);

std::vector<ShownFigure> upload_figure_textures(GuiContext& ctx, std::vector<RenderedFigure> figures);

// How textures are released (the window sets it; nothing is released
// without it).
void set_texture_release(void (*release)(unsigned));

// Digits grouped by commas: 1234567 -> "1,234,567".
std::string group_digits(std::uint64_t v);

}  // namespace vd
