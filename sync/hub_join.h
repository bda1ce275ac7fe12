// SPDX-License-Identifier: GPL-3.0-or-later
// A device joins a class once, with the join code the class's hub printed:
// the hub answers with the class and a device token, which is kept in the
// membership file beside the record (0600) and nowhere else.
#pragma once

#include <chrono>
#include <string>

#include "base/outcome.h"
#include "sync/hub_client.h"
#include "sync/membership.h"

namespace suite {

// Joins the class whose join code `code` is, for the record's device (made
// when there is none), in place of any class it was in before.
Outcome<Membership> joinClass(const std::string& recordFile, const HubEndpoint& hub, const std::string& code,
                              HubClient& client, std::chrono::milliseconds deadline = hubRequestDeadline);

}  // namespace suite
