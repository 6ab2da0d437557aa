// The texts that name the program: its title (with the installed model's
// display name), its program name and its version.
#pragma once

#include <string>
#include <string_view>

namespace vd {

inline constexpr std::string_view kAppVersion = "1.2.0";

// The question box's hint, and the example question it shows: one of the
// installed model's documented questions, which the model solves.
inline constexpr std::string_view kExampleQuestion =
    "An aircraft flies at 250 m/s where the speed of sound is 300 m/s. What is its Mach number?";
inline constexpr const char* kQuestionHint =
    "Ask in words, e.g. An aircraft flies at 250 m/s where the speed of sound is 300 m/s. What is its Mach number?";
static_assert(std::string_view(kQuestionHint).ends_with(kExampleQuestion));

// "Velmor " and the installed model's display name from the model index, or
// "Velmor" alone when the index has no entry for the model.
std::string app_title();

// "velmor-" and the installed model's id.
std::string program_name();

// The installed model's id.
std::string_view installed_model_id();

}  // namespace vd
