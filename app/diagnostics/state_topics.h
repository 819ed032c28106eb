#pragma once
// --dump-state: after the last frame, each topic prints its lines "state <topic> <value>". A topic
// is one function giving its values and one line in state_topics.cpp.

#include <string>
#include <string_view>
#include <vector>

using StateTopicWriter = std::vector<std::string> (*)();

struct StateTopic {
  std::string_view name;
  StateTopicWriter values;
};

/// Every topic, in the order they print.
const std::vector<StateTopic>& stateTopics();

/// The lines of every topic.
std::vector<std::string> stateLines();
