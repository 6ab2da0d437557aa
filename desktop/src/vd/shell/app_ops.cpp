// The App's operations: creating it, opening pages, starting computes,
// asking questions and applying their readings; and taking workers' messages.
#include <unistd.h>

#include <algorithm>

#include "vd/shell/app.hpp"
#include "vd/shell/app_names.hpp"
#include "tf/model.hpp"
#include "vo/core/strings.hpp"
#include "vo/core/text.hpp"

namespace vd {
namespace {

void (*g_release)(unsigned) = nullptr;

const tf::InstalledModel& installed() { return tf::INSTALLED_MODELS[0]; }

// What a field takes of a value read from a question. A field with a unit
// box takes the number, the unit going into the box. A field without one
// sends its value text alone, so it takes the value as the question wrote
// it, unit and all ("75 %"): the form then sends the engine the very text
// the reader did, and computes what the reading computed.
std::string read_value_text(const InputField& f, const ReadInput& in) {
  if (f.has_unit() || in.unit.empty()) return in.value;
  return in.value + " " + in.unit;
}

// The units of the values the reader placed, in the question's order: a
// value's own unit, or the one written onto its number ("80°C").
std::vector<std::string> placed_units(const AskReading& reading) {
  std::vector<std::string> units;
  for (const ReadInput& in : reading.inputs) {
    if (!in.unit.empty())
      units.push_back(in.unit);
    else if (std::optional<ValueWithUnit> split = split_value_unit(in.value))
      units.push_back(std::move(split->unit));
  }
  return units;
}

}  // namespace

void set_texture_release(void (*release)(unsigned)) { g_release = release; }

void warn_on_stderr(const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
}

void show_page(App& app, Page page) {
  app.page = std::move(page);
  app.page_visit += 1;
}

Texture& Texture::operator=(Texture&& o) noexcept {
  if (this != &o) {
    if (id_ && g_release) g_release(id_);
    id_ = std::exchange(o.id_, 0);
    width_ = o.width_;
    height_ = o.height_;
  }
  return *this;
}

Texture::~Texture() {
  if (id_ && g_release) g_release(id_);
}

bool choose_dark(const std::optional<std::string>& theme_value, bool desktop_dark) {
  if (theme_value && *theme_value == "dark") return true;
  if (theme_value && *theme_value == "light") return false;
  return desktop_dark;
}

bool animating(App& app) {
  const CapabilityPage* page = capability_page(app);
  return app.asking || app.search.running || (page && page->busy);
}

CapabilityPage* capability_page(App& app) {
  if (auto* p = std::get_if<std::unique_ptr<CapabilityPage>>(&app.page)) return p->get();
  return nullptr;
}

std::unique_ptr<App> create_app(GuiContext& ctx, std::optional<std::string> open_value,
                                std::optional<std::string> theme_value, std::optional<std::string> ask_value,
                                bool desktop_dark, bool warm_up) {
  auto app = std::make_unique<App>();
  app->dark = choose_dark(theme_value, desktop_dark);
  if (theme_value && *theme_value != "dark" && *theme_value != "light" && ctx.warn)
    ctx.warn("Velmor: ignoring --theme \"" + *theme_value + "\" (use dark or light)");
  ResultChannel channel = ResultChannel::create();
  app->sender = channel.sender;
  app->receiver = std::move(channel.receiver);
  if (warm_up) start_warm_up_worker();
  if (ask_value) {
    app->question = *ask_value;
    ask_question(*app, ctx);
  } else if (open_value) {
    const std::string& v = *open_value;
    const auto slash = v.find('/');
    const std::string model = slash == std::string::npos ? v : v.substr(0, slash);
    const std::string key = slash == std::string::npos ? std::string() : v.substr(slash + 1);
    if (model == installed().id) {
      if (!key.empty())
        open_capability(*app, ctx, model, key, true);
      else
        open_model_page(*app, installed().id);
    }
    if (std::holds_alternative<HomePage>(app->page) && ctx.warn)
      ctx.warn("Velmor: ignoring --open \"" + v + "\" (no installed model or capability has that name)");
  }
  return app;
}

void open_capability(App& app, GuiContext& ctx, std::string_view model, std::string_view key, bool compute) {
  if (model != installed().id) return;
  auto form = data::load_capability(key);
  if (!form) return;
  auto page = std::make_unique<CapabilityPage>();
  page->key = std::string(key);
  const ModelData* md = model_data_for(model);
  page->cap_data = md ? md->find_cap(key) : nullptr;
  if (page->cap_data) {
    page->title = page->cap_data->name;
    page->formulas = read_cap_formulas(*page->cap_data);
  } else {
    page->title = std::string(key);
    std::replace(page->title.begin(), page->title.end(), '_', ' ');
  }
  if (const IndexModel* entry = find_index_model(model))
    if (auto ref = find_index_cap(*entry, key)) page->topic = ref->topic->name;
  page->form = std::move(*form);
  page->model = &installed();
  page->figures_dark = app.dark;
  show_page(app, std::move(page));
  app.reveal = CapRef{std::string(model), std::string(key)};
  app.reading_applied_to.reset();
  app.scroll_to_top = true;
  app.ask_failure.reset();
  app.answer_reveal = AnswerReveal{};
  if (compute) start_compute(app, ctx);
}

void go_home(App& app) {
  show_page(app, HomePage{});
  // Home starts at its top, not at the offset of the page left.
  app.scroll_to_top = true;
  app.reading.reset();
  app.ask_failure.reset();
  app.answer_reveal = AnswerReveal{};
}

void open_model_page(App& app, std::string_view model) {
  show_page(app, ModelPage{std::string(model)});
  app.scroll_to_top = true;
  app.ask_failure.reset();
  app.answer_reveal = AnswerReveal{};
}

bool take_scroll_to_top(App& app, float scroll_y) {
  AnswerReveal& r = app.answer_reveal;
  if (app.scroll_to_top) {
    app.scroll_to_top = false;
    // The offset jumps to the top in the next frame: watch from there.
    r.scroll_y.reset();
    return true;
  }
  if (r.generation || r.now) {
    if (!r.scroll_y)
      r.scroll_y = scroll_y;
    else if (*r.scroll_y != scroll_y)
      r = AnswerReveal{};
  }
  return false;
}

void start_compute(App& app, GuiContext& ctx) {
  CapabilityPage* page = capability_page(app);
  if (!page) return;
  // A newer compute supersedes the one whose answer a question awaited.
  app.answer_reveal = AnswerReveal{};
  app.generation += 1;
  page->busy = true;
  ComputeJob job;
  job.sender = app.sender;
  job.request = page->form;
  job.model = page->model;
  job.context = ctx.repaint;
  job.generation = app.generation;
  job.page = app.page_visit;
  job.dark = app.dark;
  if (ctx.start_compute) ctx.start_compute(std::move(job));
}

void take_ask_result(App& app, GuiContext& ctx, AskView result) {
  app.question_shown = app.question_asked;
  if (auto* failure = std::get_if<AskFailure>(&result)) {
    app.reading.reset();
    app.ask_failure = std::move(*failure);
    // The failure card stands at the top of the page: show it.
    app.scroll_to_top = true;
    app.answer_reveal = AnswerReveal{};
    // Under the card the page keeps its form but no answer: an answer of an
    // earlier question (or of a compute still running) beneath "Not read"
    // would pass for this question's.
    if (CapabilityPage* page = capability_page(app)) {
      if (page->busy) {
        app.generation += 1;  // the running compute's answer is dropped
        page->busy = false;
      }
      page->result.reset();
      page->last_request.reset();
      page->figures.clear();
    }
    return;
  }
  app.ask_failure.reset();
  app.reading = std::move(std::get<AskReading>(result));
  const std::string model(app.reading->hit.model);
  const std::string key = app.reading->hit.key;
  const std::uint64_t before = app.generation;
  apply_reading(app, ctx, model, key);
  // The reading started a compute: its answer is brought into view.
  if (app.generation != before) app.answer_reveal.generation = app.generation;
}

void ask_question(App& app, GuiContext& ctx) {
  const std::string q(vo::trim_ascii(app.question));
  if (vo::is_blank(q)) return;
  // The card of an earlier question that was not read goes at once.
  app.ask_failure.reset();
  app.questions += 1;
  app.asking = true;
  app.question_asked = q;
  AskJob job;
  job.sender = app.sender;
  job.question = q;
  job.context = ctx.repaint;
  job.number = app.questions;
  job.page = app.page_visit;
  if (!ctx.start_ask || !ctx.start_ask(std::move(job))) app.asking = false;
}

void apply_reading(App& app, GuiContext& ctx, std::string_view model, std::string_view key) {
  if (!app.reading) {
    open_capability(app, ctx, model, key, true);
    return;
  }
  const AskReading reading = *app.reading;
  const bool own = reading.hit.model == model && reading.hit.key == key;
  open_capability(app, ctx, model, key, false);
  // A capability that cannot be opened leaves another page shown; the
  // reading's values belong to its own capability only.
  CapabilityPage* page = capability_page(app);
  if (!page || page->key != key || !page->model || page->model->id != model) return;
  app.reading_applied_to = CapRef{std::string(model), std::string(key)};
  CapabilityForm& form = page->form;
  if (form.target_choosable && reading.target) {
    for (const auto& f : form.inputs)
      if (f.symbol == *reading.target) {
        form.target = *reading.target;
        form.target_from_example = false;
        break;
      }
  }
  const std::optional<std::string> T = form.target;
  auto is_target = [&](const InputField& f) { return T && f.symbol == *T; };
  auto entry_for = [&](const std::string& name) -> const ReadInput* {
    if (T && name == *T) return nullptr;
    for (const auto& in : reading.inputs)
      if (in.name == name) return &in;
    return nullptr;
  };
  std::size_t count = 0;
  for (const auto& f : form.inputs)
    if (!is_target(f) && entry_for(f.symbol)) ++count;
  if (count == 0 && !own) {
    start_compute(app, ctx);
    return;
  }
  const std::vector<std::string> placed = placed_units(reading);
  for (auto& f : form.inputs) {
    if (is_target(f)) continue;
    // Every field is now the question's: a value it gave, or empty.
    f.from_example = false;
    if (const ReadInput* in = entry_for(f.symbol)) {
      f.value = read_value_text(f, *in);
      if (f.has_unit()) f.unit = in->unit;
      // A value read with its unit attached ("80°C") shows as the user's
      // typing of it would: the unit in the unit box.
      move_unit_to_box(f);
    } else {
      f.value.clear();
      // What the user types into the empty box is read in the question's
      // units, not in another unit of its kind that the box held.
      f.unit = question_unit_for(f, reading.written_units, placed);
    }
  }
  const InputField* empty = nullptr;
  for (const auto& f : form.inputs)
    if (!is_target(f) && f.required && vo::trim_ascii(f.value).empty()) {
      empty = &f;
      break;
    }
  if (!own) {
    if (!empty)
      start_compute(app, ctx);
    else
      app.focus_input = empty->symbol;
    return;
  }
  if (reading.answered) {
    start_compute(app, ctx);
    return;
  }
  if (!reading.needs.empty())
    app.focus_input = reading.needs.front();
  else if (empty)
    app.focus_input = empty->symbol;
  else
    app.focus_input.reset();
}

std::vector<ShownFigure> upload_figure_textures(GuiContext& ctx, std::vector<RenderedFigure> figures) {
  std::vector<ShownFigure> out;
  out.reserve(figures.size());
  for (auto& f : figures) {
    ShownFigure s;
    if (f.image && ctx.upload && f.image->pixels.size() == std::size_t(f.image->width) * f.image->height * 4)
      s.texture = ctx.upload(*f.image);
    s.figure = std::move(f);
    out.push_back(std::move(s));
  }
  return out;
}

bool refresh_search(App& app, GuiContext& ctx) {
  SearchList& list = app.search;
  if (list.query == app.search_text) return true;
  if (std::optional<std::vector<SearchHit>> known = search::cached(app.search_text, kSearchPanelHits)) {
    list.query = app.search_text;
    list.hits = std::move(*known);
    return true;
  }
  if (list.running) return false;
  SearchJob job;
  job.sender = app.sender;
  job.query = app.search_text;
  job.limit = kSearchPanelHits;
  job.context = ctx.repaint;
  if (ctx.start_search && ctx.start_search(std::move(job))) {
    list.running = app.search_text;
    return false;
  }
  // No worker could be started: the search runs here.
  list.query = app.search_text;
  list.hits = search::search(app.search_text, kSearchPanelHits);
  return true;
}

void drain_messages(App& app, GuiContext& ctx) {
  // The generation and page visit are read anew for every message: a
  // reading taken here may open a page and start a compute.
  while (auto message = app.receiver.try_receive()) {
    if (auto* found = std::get_if<Searched>(&*message)) {
      // Shown even when the box has moved on: the hits of a newer text are
      // searched next (refresh_search).
      app.search.running.reset();
      app.search.query = std::move(found->query);
      app.search.hits = std::move(found->hits);
      continue;
    }
    if (auto* asked = std::get_if<Asked>(&*message)) {
      if (asked->question != app.questions) continue;  // a newer question was asked
      app.asking = false;
      if (asked->page != app.page_visit) continue;  // another page was opened meanwhile
      take_ask_result(app, ctx, std::move(asked->result));
      continue;
    }
    CapabilityPage* page = capability_page(app);
    if (!page) continue;
    if (auto* redrawn = std::get_if<FiguresRedrawn>(&*message)) {
      // Figures of another answer, or of a theme switched away from since.
      if (redrawn->page != app.page_visit || redrawn->generation != page->shown_generation ||
          redrawn->dark != app.dark)
        continue;
      page->figures = upload_figure_textures(ctx, std::move(redrawn->figures));
      page->figures_dark = redrawn->dark;
      continue;
    }
    auto& computed = std::get<Computed>(*message);
    if (computed.generation != app.generation || computed.page != app.page_visit) continue;
    page->busy = false;
    if (app.answer_reveal.generation == app.generation) {
      app.answer_reveal.generation.reset();
      app.answer_reveal.now = true;
    }
    page->result = std::move(computed.view);
    page->last_request = std::move(computed.request);
    page->figures = upload_figure_textures(ctx, std::move(computed.figures));
    page->figures_dark = computed.dark;
    page->shown_generation = computed.generation;
    // The theme was switched while this compute ran.
    redraw_figures_for_theme(app, ctx);
  }
}

void redraw_figures_for_theme(App& app, GuiContext& ctx) {
  CapabilityPage* page = capability_page(app);
  if (!page || page->figures.empty() || page->figures_dark == app.dark) return;
  RerenderJob job;
  job.sender = app.sender;
  for (const auto& s : page->figures) job.figures.push_back(s.figure);
  job.context = ctx.repaint;
  job.generation = page->shown_generation;
  job.page = app.page_visit;
  job.dark = app.dark;
  if (ctx.start_rerender) ctx.start_rerender(std::move(job));
}

void switch_theme(App& app, GuiContext& ctx) {
  app.dark = !app.dark;
  redraw_figures_for_theme(app, ctx);
}

std::string group_digits(std::uint64_t v) {
  std::string d = std::to_string(v);
  std::string out;
  const std::size_t n = d.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += d[i];
  }
  return out;
}

}  // namespace vd
