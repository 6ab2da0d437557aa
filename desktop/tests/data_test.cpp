// Model index, display data and capability forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <string>

#include "vd/bridge/data.hpp"
#include "tf/display_data.hpp"
#include "tf/model.hpp"

namespace {

using IndexParse = vo::Fallible<std::vector<vd::IndexModel>>;

// The ids parse_index keeps; an entry with any other id is dropped.
constexpr std::array<std::string_view, 1> kInstalled = {"thermofluids"};

// Texts joined by appending (operator+ chains trip a false warning of g++ 12).
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

// One object-form index entry with a single topic "T" and one capability triple [key, title,
// kind]. The extra text is spliced just before "topics", so it must end in a comma.
std::string model_json(const std::string& id, const std::string& extra = "") {
  return cat({R"({"id":")", id, R"(","display":"D )", id, R"(","field":"F","summary":"S","version":"1",)", extra,
              R"("topics":[{"name":"T","caps":[["k","Title","formula"]]}]})"});
}

TEST(ModelIndex, BundledDocumentHoldsTheInstalledModel) {
  const auto& index = vd::model_index();
  ASSERT_EQ(index.size(), 1u);
  const vd::IndexModel& m = index[0];
  EXPECT_EQ(m.id, "thermofluids");
  EXPECT_EQ(m.display, "Thermofluids");
  EXPECT_EQ(m.field, "Engineering");
  EXPECT_EQ(m.version, "1.0.3");
  EXPECT_EQ(m.summary,
            "fluid statics and dynamics, pipe flow, boundary layers, aerodynamics, heat conduction, convection and "
            "radiation, heat exchangers, thermodynamic cycles, psychrometrics and combustion");
  // The index must list these topics in exactly this order, which is alphabetical.
  const char* const topics[] = {"Aerodynamics",       "Boundary layers",      "Combustion",      "Compressible flow",
                                "Conduction",         "Convection",           "External flow",   "Fins",
                                "Fluid dynamics",     "Fluid statics",        "Gas processes",   "Heat exchangers",
                                "Natural convection", "Open channel",         "Pipe flow",       "Psychrometrics",
                                "Pumps",              "Radiation",            "Thermodynamic cycles",
                                "Transient conduction"};
  ASSERT_EQ(m.topics.size(), std::size(topics));
  // Every capability of the pack is listed once, under its kind; nothing
  // else is.
  std::map<std::string, std::string> listed;
  for (std::size_t i = 0; i < m.topics.size(); ++i) {
    EXPECT_EQ(m.topics[i].name, topics[i]);
    EXPECT_FALSE(m.topics[i].caps.empty()) << topics[i];
    // emplace returns false for a key already seen, so a capability listed under two topics fails
    // here.
    for (const auto& c : m.topics[i].caps) EXPECT_TRUE(listed.emplace(c.key, c.kind).second) << c.key << " twice";
  }
  std::map<std::string, std::string> pack_caps;
  // Relations are expected with kind "formula" and procedures with "procedure", so the map
  // comparison checks both the set of keys and each key's kind.
  for (const auto& r : tf::thermofluids_pack().relations) pack_caps.emplace(r.key, "formula");
  for (const auto& p : tf::thermofluids_pack().procedures) pack_caps.emplace(p.key, "procedure");
  EXPECT_EQ(listed, pack_caps);
  // Index 2 is Combustion in the order checked above.
  const auto& combustion = m.topics[2].caps;
  EXPECT_EQ(combustion[0].key, "adiabatic_flame_temperature_simple");
  EXPECT_EQ(combustion[0].title, "Adiabatic flame temperature with constant product specific heat");
  EXPECT_EQ(combustion[1].key, "equivalence_ratio");
  EXPECT_EQ(combustion[1].kind, "procedure");
  EXPECT_EQ(combustion[2].title, "Stoichiometric air-fuel ratio of a gaseous fuel");
  // The lookup yields both the topic and the capability entry, so a key can be traced to its
  // topic.
  auto ref = vd::find_index_cap(m, "reynolds_number");
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->topic->name, "Pipe flow");
  EXPECT_EQ(ref->cap->title, "Reynolds number from density, velocity, diameter and viscosity");
}

TEST(ModelIndex, KeepsOnlyInstalledModelsInDocumentOrder) {
  // Of three entries only "thermofluids" survives, and a trailing newline after the array is
  // accepted.
  std::string doc = cat({"[", model_json("alpha"), ",", model_json("thermofluids"), ",", model_json("zeta"), "]\n"});
  IndexParse p = vd::parse_index(doc, kInstalled);
  ASSERT_TRUE(p) << p.error();
  ASSERT_EQ(p->size(), 1u);
  EXPECT_EQ((*p)[0].id, "thermofluids");
  EXPECT_EQ((*p)[0].topics[0].caps[0].title, "Title");
}

TEST(ModelIndex, ExtraKeysAndArrayFormsAreRead) {
  // An unknown key such as "dist" is skipped, whatever its value.
  std::string doc = cat({"[", model_json("thermofluids", R"("dist":{"any":[1,2]},)"), "]"});
  IndexParse p = vd::parse_index(doc, kInstalled);
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ((*p)[0].display, "D thermofluids");
  // The positional form is [id, display, field, summary, version, topics]. A topic may be a [name,
  // caps] pair or an object with extra keys, and an empty caps list is allowed.
  IndexParse arr = vd::parse_index(
      R"([["thermofluids","Th","F","S","1",[["T",[["k","t","formula"]]],{"name":"U","caps":[],"x":0}]]])", kInstalled);
  ASSERT_TRUE(arr) << arr.error();
  ASSERT_EQ((*arr)[0].topics.size(), 2u);
  EXPECT_EQ((*arr)[0].topics[1].name, "U");
}

TEST(ModelIndex, FaultsAreErrors) {
  // Each document breaks one rule: a top-level object, text after the array, a missing summary, a
  // duplicate id key, a numeric version, a capability with 2 or 4 items or a non-string title, or
  // a positional model or topic that is too short. Most use id "a", which is not installed, so
  // these rules are checked before filtering.
  const std::string faults[] = {
      "{}",
      cat({"[", model_json("thermofluids"), "] []"}),
      R"([{"id":"thermofluids","display":"D","field":"F","version":"1","topics":[]}])",
      R"([{"id":"a","id":"b","display":"D","field":"F","summary":"S","version":"1","topics":[]}])",
      R"([{"id":"a","display":"D","field":"F","summary":"S","version":1,"topics":[]}])",
      R"([{"id":"a","display":"D","field":"F","summary":"S","version":"1","topics":[{"name":"T","caps":[["k","t"]]}]}])",
      R"([{"id":"a","display":"D","field":"F","summary":"S","version":"1","topics":[{"name":"T","caps":[["k","t","f","x"]]}]}])",
      R"([{"id":"a","display":"D","field":"F","summary":"S","version":"1","topics":[{"name":"T","caps":[["k",1,"f"]]}]}])",
      R"([["a","D","F","S","1"]])",
      R"([["a","D","F","S","1",[["T"]]]])",
      "not json"};
  for (const std::string& doc : faults) {
    IndexParse p = vd::parse_index(doc, kInstalled);
    EXPECT_FALSE(p) << doc;
    EXPECT_FALSE(p.error().empty()) << doc;
  }
  // The error names the missing key, here "summary".
  IndexParse missing =
      vd::parse_index(R"([{"id":"a","display":"D","field":"F","version":"1","topics":[]}])", kInstalled);
  EXPECT_NE(missing.error().find("summary"), std::string::npos) << missing.error();
}

TEST(DisplayData, InstalledDocument) {
  // model_data(0) comes from the registration, and the parse below reads the same document
  // directly. The loop then checks that both agree on every field tested.
  const vd::ModelData& md = vd::model_data(0);
  // The registration record may not carry the document yet; read it directly too.
  auto parsed = vd::parse_model_data(tf::display_document());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(tf::INSTALLED_MODELS[0].model_json, tf::display_document());
  // model_data_for returns the very object model_data(0) does, not a copy.
  EXPECT_EQ(&vd::model_data(0), vd::model_data_for("thermofluids"));
  for (const vd::ModelData* d : {&md, static_cast<const vd::ModelData*>(&*parsed)}) {
    EXPECT_EQ(d->id, "thermofluids");
    EXPECT_EQ(d->dist, "thermofluids-velmor");
    EXPECT_EQ(d->display, "Thermofluids");
    EXPECT_EQ(d->version, "1.0.3");
    // A display record for every capability of the index.
    std::vector<std::string> index_keys, display_keys;
    for (const auto& topic : vd::model_index()[0].topics)
      for (const auto& c : topic.caps) index_keys.push_back(c.key);
    for (const auto& [key, cap] : d->caps) display_keys.push_back(key);
    std::sort(index_keys.begin(), index_keys.end());
    std::sort(display_keys.begin(), display_keys.end());
    EXPECT_EQ(display_keys, index_keys);
    // Explanations, each of a capability.
    EXPECT_FALSE(d->explain.empty());
    // Every explanation key must belong to a capability that has a display record.
    for (const auto& [key, e] : d->explain) EXPECT_TRUE(d->find_cap(key)) << key;
  }
  const vd::ModelData& d = *parsed;
  const vd::CapData* mach = d.find_cap("mach_number");
  ASSERT_TRUE(mach);
  EXPECT_EQ(mach->name, "Mach number");
  EXPECT_EQ(mach->kind, "formula");
  EXPECT_EQ(mach->purpose, "");
  ASSERT_EQ(mach->eq.size(), 1u);
  EXPECT_EQ(mach->eq[0].text, "M = v/a");
  EXPECT_EQ(mach->math->dump(), R"(["g",[["i","M"],["o","="],["f",["g",[["i","v"]]],["g",[["i","a"]]]]]])");
  EXPECT_EQ(mach->conditions[0].text(), "v and a measured in the same frame and state");
  ASSERT_EQ(mach->outputs.size(), 1u);
  EXPECT_EQ(mach->outputs[0].symbol, "M");
  EXPECT_EQ(mach->outputs[0].meaning, "Mach number");
  EXPECT_EQ(mach->outputs[0].unit, "");
  EXPECT_EQ(mach->question, "An aircraft flies at 250 m/s where the speed of sound is 300 m/s. What is its Mach number?");
  EXPECT_EQ(mach->target, "M");
  EXPECT_EQ(mach->example.at("v"), (std::pair<std::string, std::string>{"250", "m/s"}));
  EXPECT_EQ(mach->example.at("a"), (std::pair<std::string, std::string>{"300", "m/s"}));
  EXPECT_EQ(d.find_explain("mach_number")->short_,
            "The Mach number is {val:M}, representing the ratio of flow speed to local sound speed.");

  const vd::CapData* cb = d.find_cap("colebrook_friction_factor");
  ASSERT_TRUE(cb);
  EXPECT_EQ(cb->purpose,
            "Solve the implicit Colebrook-White equation for the Darcy friction factor of turbulent pipe flow.");
  // colebrook_friction_factor is a procedure: it has a purpose and no fixed target.
  EXPECT_FALSE(cb->target);
  EXPECT_EQ(cb->conditions.size(), 2u);
  EXPECT_EQ(cb->cond_math.size(), 2u);
  // A dimensionless example value is stored with an empty unit.
  EXPECT_EQ(cb->example.at("eD"), (std::pair<std::string, std::string>{"0.0002", ""}));

  // A capability may have a display record without an explanation;
  // Compute.EveryWorkedExampleSolvesAndIsExplained relies on exactly this one.
  EXPECT_FALSE(d.find_explain("effectiveness_parallel_flow"));
  EXPECT_TRUE(d.find_cap("effectiveness_parallel_flow"));
  const vd::CapData* gas = d.find_cap("ideal_gas_law");
  EXPECT_TRUE(gas->outputs.empty());
  EXPECT_EQ(gas->target, "P");
  const vd::CapData* lmtd = d.find_cap("lmtd");
  // The lmtd example gives temperatures as kelvin numbers with no unit; Forms.ProcedureInputs
  // shows the form then fills in the kind unit K.
  EXPECT_EQ(lmtd->example.at("Th_in").first, "423.15");
  EXPECT_EQ(lmtd->example.at("Th_out").first, "363.15");
  EXPECT_EQ(lmtd->example.at("Tc_in").first, "303.15");
  EXPECT_EQ(lmtd->example.at("Tc_out").first, "343.15");
  EXPECT_EQ(lmtd->example.at("Tc_out").second, "");

  // Invariants over every record: a procedure has no target and a non-empty purpose, a formula has
  // a target and an empty purpose, cond_math when present pairs one to one with conditions, and
  // every capability has math.
  std::size_t procedures = 0;
  for (const auto& [key, cap] : d.caps) {
    bool proc = cap.kind == "procedure";
    procedures += proc;
    EXPECT_EQ(proc, !cap.target.has_value()) << key;
    EXPECT_EQ(proc, !cap.purpose.empty()) << key;
    if (!cap.cond_math.empty()) {
      EXPECT_EQ(cap.cond_math.size(), cap.conditions.size()) << key;
    }
    EXPECT_TRUE(cap.math) << key;
  }
  EXPECT_EQ(procedures, tf::thermofluids_pack().procedures.size());
}

TEST(DisplayData, AgreesWithThePackAndTheIndex) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const vd::ModelData& d = vd::model_data(0);
  std::size_t keys = 0;
  // Dereferencing c->target is sound only by the invariant above, that formula records always
  // carry a target.
  for (const auto& r : pack.relations) {
    const vd::CapData* c = d.find_cap(r.key);
    ASSERT_TRUE(c) << r.key;
    EXPECT_EQ(c->name, r.name);
    EXPECT_EQ(c->question, r.examples.at(0)) << r.key;
    // The worked example names every symbol without a default except the target.
    for (const auto& s : r.symbols)
      EXPECT_EQ(c->example.count(s.name) == 1, !s.default_value && s.name != *c->target) << r.key << " " << s.name;
    ++keys;
  }
  for (const auto& p : pack.procedures) {
    const vd::CapData* c = d.find_cap(p.key);
    ASSERT_TRUE(c) << p.key;
    EXPECT_EQ(c->name, p.name);
    EXPECT_EQ(c->outputs.size(), p.outputs.size());
    ++keys;
  }
  // Each pack relation and procedure was found, and this count equals the number of records, so
  // the document has no capability outside the pack.
  EXPECT_EQ(keys, d.caps.size());
  // The document's topics list the index entry's capabilities in the same order.
  vo::Json doc = *vo::json_parse(tf::display_document());
  const vo::Json& topics = *doc.find("topics");
  const vd::IndexModel& entry = vd::model_index().at(0);
  ASSERT_EQ(topics.items().size(), entry.topics.size());
  for (std::size_t i = 0; i < entry.topics.size(); ++i) {
    EXPECT_EQ(topics.items()[i].find("name")->text(), entry.topics[i].name);
    const auto& caps = topics.items()[i].find("caps")->items();
    ASSERT_EQ(caps.size(), entry.topics[i].caps.size());
    for (std::size_t j = 0; j < caps.size(); ++j) {
      EXPECT_EQ(caps[j].text(), entry.topics[i].caps[j].key);
      EXPECT_EQ(d.find_cap(caps[j].text())->name, entry.topics[i].caps[j].title);
      EXPECT_EQ(d.find_cap(caps[j].text())->kind, entry.topics[i].caps[j].kind);
    }
  }
}

// A display document and whether parse_model_data should accept it.
struct DisplayCase {
  const char* doc;
  bool valid;
};

TEST(DisplayData, FormatRules) {
  // id, display and caps are required, while other top-level keys of any type are accepted.
  // Duplicate keys at top level or inside one record are refused. A math of null passes but a
  // cond_math of null fails, although null items inside it pass. eq style 7 passes while 256 and
  // -1 fail. A positional record needs at least a name, and the document must end after its
  // closing brace.
  const DisplayCase cases[] = {
      {R"({"id":"m","display":"M","caps":{}})", true},
      {R"({"display":"M","caps":{}})", false},
      {R"({"id":"m","caps":{}})", false},
      {R"({"id":"m","display":"M"})", false},
      {R"({"id":"m","display":"M","caps":{},"field":7,"summary":null,"topics":{"x":1}})", true},
      {R"({"id":"m","id":"n","display":"M","caps":{}})", false},
      {R"({"id":"m","display":"M","caps":{"a":{"name":"A","math":null}}})", true},
      {R"({"id":"m","display":"M","caps":{"a":{"name":"A","cond_math":null}}})", false},
      {R"({"id":"m","display":"M","caps":{"a":{"name":"A","cond_math":[null,["i","x"]]}}})", true},
      {R"({"id":"m","display":"M","caps":{"a":{"kind":"formula"}}})", false},
      {R"({"id":"m","display":"M","caps":{"a":{"name":"A","name":"B"}}})", false},
      {R"({"id":"m","display":"M","caps":{"a":{"name":"A","eq":[["x",7]]}}})", true},
      {R"({"id":"m","display":"M","caps":{"a":{"name":"A","eq":[["x",256]]}}})", false},
      {R"({"id":"m","display":"M","caps":{"a":{"name":"A","eq":[["x",-1]]}}})", false},
      {R"({"id":"m","display":"M","caps":{"a":{"name":"A","eq":[["x"]]}}})", false},
      {R"({"id":"m","display":"M","caps":{"a":{"name":"A","example":{"x":["1"]}}}})", false},
      {R"({"id":"m","display":"M","caps":{"a":["A"]}})", true},
      {R"({"id":"m","display":"M","caps":{"a":[]}})", false},
      {R"({"id":"m","display":"M","caps":{"a":["A","f","","",null,[],[],[],"","t",{},"extra"]}})", false},
      {R"({"id":"m","display":"M","caps":{},"explain":{"a":null}})", false},
      {R"({"id":"m","display":"M","caps":{},"explain":{"a":{"short":null}}})", true},
      {R"({"id":"m","display":"M","caps":{},"explain":{"a":["s","t","u"]}})", false},
      {R"({"id":"m","display":"M","caps":{}} x)", false},
      {R"({"id":"m","display":"M","caps":{"a":{"name":"A","outputs":[["s","m","u","x"]]}}})", false},
  };
  for (const DisplayCase& c : cases) EXPECT_EQ(vd::parse_model_data(c.doc).has_value(), c.valid) << c.doc;
}

TEST(DisplayData, RecordDetails) {
  // Duplicate capability keys and duplicate example keys are accepted, unlike duplicates inside
  // one record, and the later one replaces the earlier one whole.
  auto d = vd::parse_model_data(
      R"({"id":"m","display":"M","caps":{"a":{"name":"First"},"b":["Ideal gas law"],"a":{"name":"Second",)"
      R"("eq":[["x",7],["y",1]],"math":null,"outputs":[["P","pressure"]],"target":null,"example":{"v":["1","m"],"v":["2","s"]}}},)"
      R"("explain":{"a":["std"],"b":{"short":null,"standard":"S"}}})");
  ASSERT_TRUE(d);
  const vd::CapData* a = d->find_cap("a");
  EXPECT_EQ(a->name, "Second");
  EXPECT_EQ(a->eq[0].style, 7);
  EXPECT_FALSE(a->math);
  EXPECT_FALSE(a->target);
  EXPECT_EQ(a->outputs[0].meaning, "pressure");
  // A two-item output gives an empty unit.
  EXPECT_EQ(a->outputs[0].unit, "");
  EXPECT_EQ(a->example.at("v").first, "2");
  const vd::CapData* b = d->find_cap("b");
  EXPECT_EQ(b->name, "Ideal gas law");
  // A positional record holding only a name has an empty kind and no equations.
  EXPECT_EQ(b->kind, "");
  EXPECT_TRUE(b->eq.empty());
  // A positional explanation fills only the standard template, and an object whose short is null
  // gives no short template.
  EXPECT_EQ(d->find_explain("a")->standard, "std");
  EXPECT_FALSE(d->find_explain("a")->short_);
  EXPECT_FALSE(d->find_explain("b")->short_);
  EXPECT_FALSE(vd::model_data_for("other"));
}

class Forms : public ::testing::Test {
 protected:
  // The document is parsed once into a function-local static shared by every test of the fixture.
  static const vd::ModelData& data() {
    static const vd::ModelData d = *vd::parse_model_data(tf::display_document());
    return d;
  }
  static const vo::Pack& pack() { return tf::thermofluids_pack(); }
};

TEST_F(Forms, RelationWithExampleAndTarget) {
  auto f = vd::build_capability_form(pack(), &data(), "mach_number");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->key, "mach_number");
  EXPECT_EQ(f->model, "thermofluids");
  // A relation's form puts the target first with an empty value, copies example values and units
  // into the other fields, and lets the user choose the target.
  EXPECT_EQ(f->target, "M");
  EXPECT_EQ(f->example_target, "M");
  EXPECT_TRUE(f->target_choosable);
  ASSERT_EQ(f->inputs.size(), 3u);
  EXPECT_EQ(f->inputs[0].symbol, "M");
  EXPECT_EQ(f->inputs[0].value, "");
  EXPECT_EQ(f->inputs[1].symbol, "v");
  EXPECT_EQ(f->inputs[1].value, "250");
  EXPECT_EQ(f->inputs[1].unit, "m/s");
  EXPECT_EQ(f->inputs[1].example_value, "250");
  EXPECT_EQ(f->inputs[1].type, "number");
  EXPECT_TRUE(f->inputs[1].required);
}

TEST_F(Forms, DefaultsMeaningsAndKindUnits) {
  auto f = vd::build_capability_form(pack(), &data(), "hydrostatic_gauge_pressure");
  ASSERT_TRUE(f);
  const vd::InputField* g = nullptr;
  for (const auto& in : f->inputs)
    if (in.symbol == "g") g = &in;
  ASSERT_TRUE(g);
  // g has a default value, so it is not required and starts empty, with the kind unit in its unit
  // box.
  EXPECT_FALSE(g->required);
  EXPECT_EQ(g->meaning, "acceleration");  // no description: the kind name, spaced
  EXPECT_EQ(g->kind_unit, "m/s^2");
  EXPECT_EQ(g->value, "");
  EXPECT_EQ(g->unit, "m/s^2");
  EXPECT_EQ(f->inputs[0].symbol, "P");
  EXPECT_TRUE(f->inputs[0].required);
}

TEST_F(Forms, ProcedureInputs) {
  auto f = vd::build_capability_form(pack(), &data(), "lmtd");
  ASSERT_TRUE(f);
  // A procedure has no target to choose.
  EXPECT_FALSE(f->target);
  EXPECT_FALSE(f->example_target);
  EXPECT_FALSE(f->target_choosable);
  const vd::InputField& arr = f->inputs.back();
  EXPECT_EQ(arr.symbol, "arrangement");
  EXPECT_EQ(arr.type, "choice");
  EXPECT_EQ(arr.choices, (std::vector<std::string>{"counterflow", "parallel"}));
  EXPECT_EQ(arr.kind_unit, "");
  EXPECT_EQ(arr.unit, "");
  // The choice field holds "counterflow", the first of its two choices, and has no unit.
  EXPECT_EQ(arr.value, "counterflow");
  EXPECT_EQ(f->inputs[0].value, "423.15");
  EXPECT_EQ(f->inputs[0].kind_unit, "K");
  EXPECT_EQ(f->inputs[0].unit, "K");  // the example gives no unit: the kind's
}

TEST_F(Forms, MissingCapabilitiesAndDisplayData) {
  EXPECT_FALSE(vd::build_capability_form(pack(), &data(), "no_such_capability"));
  auto bare = vd::build_capability_form(pack(), nullptr, "ideal_gas_law");
  ASSERT_TRUE(bare);
  // Without display data the form still builds from the pack alone, with the target "P*V", empty
  // values and kind units. With display data the target becomes "P".
  EXPECT_EQ(bare->target, "P*V");
  for (const auto& in : bare->inputs) {
    EXPECT_EQ(in.value, "");
    EXPECT_EQ(in.unit, in.kind_unit);
  }
  auto with = vd::build_capability_form(pack(), &data(), "ideal_gas_law");
  EXPECT_EQ(with->target, "P");
  EXPECT_FALSE(vd::data::load_capability("no_such_capability"));
  EXPECT_TRUE(vd::data::load_capability("mach_number"));
}

}  // namespace
