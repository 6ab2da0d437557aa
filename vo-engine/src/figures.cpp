// The figures operation and the figure builder.
#include "figures.hpp"

namespace vo {

std::vector<Figure> build_figures(const Pack&, std::string_view, const NamedInputs&, std::optional<double>,
                                  const std::optional<std::string>&, std::optional<std::uint64_t>,
                                  std::optional<CachedAnswer>) {
  return {};
}

// Each figure becomes an object of slug, title, svg and caption, kept in vector order; no figures
// give [].
std::string figure_list_json(const std::vector<Figure>& figures) {
  Json out = Json::array();
  for (const Figure& f : figures) {
    Json o = Json::object();
    o.push("slug", Json(f.slug));
    o.push("title", Json(f.title));
    o.push("svg", Json(f.svg));
    o.push("caption", Json(f.caption));
    out.push(std::move(o));
  }
  return out.dump();
}

// Any pack and request give the empty array text, and figures_json forwards here unchanged.
std::string figures(const Pack&, std::string_view) { return "[]"; }
std::string figures_json(const Pack& pack, std::string_view request) { return figures(pack, request); }
// Swapping with a fresh empty vector frees the storage too, which clear would keep.
void drop_figure_list(std::vector<Figure>& figures) { std::vector<Figure>().swap(figures); }

}  // namespace vo
