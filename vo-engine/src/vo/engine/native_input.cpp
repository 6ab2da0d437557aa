// Coerced procedure inputs as runtime values.
#include "vo/engine/native_input.hpp"

#include <type_traits>
#include <utility>
#include <variant>

namespace vo {

namespace {

// An unweighted edge becomes the two-item tuple (u, v), and a weighted one the three-item tuple
// (u, v, weight).
PyValue edge_value(const Edge& e) {
  PyItems items;
  items.reserve(3);
  items.push_back(str_new(e.u));
  items.push_back(str_new(e.v));
  if (e.weight) items.push_back(PyValue::from_float(*e.weight));
  return tuple_new(std::move(items));
}

}  // namespace

// Each payload alternative maps to one runtime value: a float, an int, a str (a choice too), a
// bool, a list of floats, a list of row lists, or a list of edge tuples.
PyValue input_to_value(const CoercedInput& input) {
  return std::visit(
      [](const auto& x) -> PyValue {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, double>) {
          return PyValue::from_float(x);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return PyValue::from_int(x);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return str_new(x);
        } else if constexpr (std::is_same_v<T, bool>) {
          return PyValue::from_bool(x);
        } else if constexpr (std::is_same_v<T, std::vector<double>>) {
          return float_list_new(x);
        } else if constexpr (std::is_same_v<T, std::vector<std::vector<double>>>) {
          // A matrix becomes a list holding one float list per row, in row order.
          PyItems rows;
          rows.reserve(x.size());
          for (const auto& row : x) rows.push_back(float_list_new(row));
          return list_new(std::move(rows));
        } else {
          // This branch takes every alternative not matched above, which here is only the edges
          // list.
          PyItems edges;
          edges.reserve(x.size());
          for (const Edge& e : x) edges.push_back(edge_value(e));
          return list_new(std::move(edges));
        }
      },
      input.value);
}

}  // namespace vo
