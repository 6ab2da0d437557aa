// Whether the desktop session's message bus answers, asked within a bounded
// time before anything else uses it. The toolkit's window layer and the
// bus library wait without a bound for a bus that accepts a connection and
// then says nothing; such a bus is switched off for this process instead,
// so that the window always appears.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vd {

// One entry of a bus address list ("unix:path=/run/user/1000/bus;..."):
// the transport and its keys with their values unescaped.
struct BusAddress {
  std::string transport;
  std::vector<std::pair<std::string, std::string>> keys;
  // The value of `key`, empty when absent.
  std::string value(std::string_view key) const;
};

// A value as an address list writes it: bytes other than letters, digits
// and "-_/.\\*" as "%" and two hex digits.
std::string escape_address_value(std::string_view v);

// The entries of an address list, in order; entries that do not read (no
// ":", a key without "=", a bad escape) are left out.
std::vector<BusAddress> parse_bus_addresses(std::string_view text);

enum class BusCheck {
  Answers,    // a bus spoke (its greeting and its answer to Hello came)
  Silent,     // a bus took the connection and did not answer in time
  Unreached,  // no address could be connected to, or the bus hung up
  Unchecked,  // an address of a kind not checked here (tcp, autolaunch, ...)
};

// Connects to the first address of the list that takes a connection, as
// the bus library does, and waits at most `bound` in all for the bus's
// answers to the authentication and to the Hello call. Unix socket
// addresses (path and abstract) are checked; the first address of another
// kind ends the check as Unchecked.
BusCheck check_bus(std::string_view address_list, std::chrono::milliseconds bound);

// How long the session bus may take to answer before it is switched off.
// A working bus answers within milliseconds, also on a loaded machine.
inline constexpr std::chrono::milliseconds kBusAnswerWait{2000};

// Before SDL or the portal query use the session bus: when the bus named by
// DBUS_SESSION_BUS_ADDRESS (or, without it, the user bus socket) takes a
// connection but does not answer within kBusAnswerWait, sets the address to
// "disabled:" for this process and returns a line for the user saying so;
// otherwise returns the empty text and changes nothing.
std::string switch_off_silent_session_bus();

}  // namespace vd
