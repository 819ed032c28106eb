#pragma once
// --host-config FILE: the fake host's replies, ad and purchase scripts and store list, as JSON
//   {"replies": {"Helper/Func": reply, ...},
//    "ad": {"outcome": "success"|"failure"|"silent", "announcePlayState": bool,
//           "durationSeconds": n, "duplicateCallback": bool, "callbackBeforeResume": bool},
//    "purchase": {"outcome": "purchased"|"error"|"pending"|"unparseable"|"silent",
//                 "errorCode": "text", "count": n, "reuseLastToken": bool,
//                 "productOverride": "id", "delaySeconds": n},
//    "storeList": [...]}
// A reply that is a string is the reply text itself; any other value is written as compact JSON.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/fake_host.h"

struct HostReply {
  std::string helper;
  std::string func;
  std::string text;
};

struct HostConfig {
  std::vector<HostReply> replies;
  std::optional<kiosa::AdScript> ad;
  std::optional<kiosa::PurchaseScript> purchase;
  std::optional<std::string> storeList;  // compact JSON array
};

/// Reads a host configuration text; false with `problem` naming the bad member.
bool parseHostConfig(std::string_view text, HostConfig& out, std::string& problem);
/// The same for a file; an unreadable file is a problem too.
bool readHostConfig(const std::string& file, HostConfig& out, std::string& problem);

void applyHostConfig(kiosa::FakeHost& host, const HostConfig& config);
