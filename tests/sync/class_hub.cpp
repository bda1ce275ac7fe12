// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sync/class_hub.h"

#include <stdlib.h>

#include <filesystem>

namespace suite::testing {

std::unique_ptr<ClassHub> ClassHub::start(std::string& why, const std::optional<Tls>& tls) {
  std::unique_ptr<ClassHub> hub(new ClassHub);
  std::string pattern = (std::filesystem::temp_directory_path() / "suite-class-hub-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    why = "cannot make a state folder for the hub";
    return nullptr;
  }
  hub->folder_ = pattern;
  hub->store_ = {"--state", pattern};
  hub->tls_ = tls;
  hub->made_ = addClass(hub->store_, "Class 2B");
  if (!hub->made_.problem.empty()) {
    why = "the hub made no class: " + hub->made_.problem;
    return nullptr;
  }
  if (!hub->serve("127.0.0.1:0", why)) return nullptr;
  return hub;
}

ClassHub::~ClassHub() {
  server_.stop();
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::string ClassHub::url() const {
  return std::string(tls_ ? "https://" : "http://") + server_.address().host + ":" +
         std::to_string(server_.address().port);
}

bool ClassHub::serve(const std::string& listen, std::string& why) {
  std::vector<std::string> options;
  if (tls_) options = {"--tls-cert", tls_->certificate, "--tls-key", tls_->key};
  if (server_.start(store_, {}, options, listen)) return true;
  why = "the hub did not start serving: " + server_.errors();
  return false;
}

bool ClassHub::restart(std::string& why) {
  const HubAddress was = server_.address();
  server_.stop();
  return serve(was.host + ":" + std::to_string(was.port), why);
}

}  // namespace suite::testing
