// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/hub_join.h"

#include <algorithm>
#include <cctype>

#include "record/record_file.h"
#include "sync/hub_requests.h"

namespace suite {

// The steps run from cheapest to most lasting: the code's form, the record, the hub, then the
// file. A failure before the save leaves the membership file untouched by this function.
Outcome<Membership> joinClass(const std::string& recordFile, const HubEndpoint& hub, const std::string& code,
                              HubClient& client, std::chrono::milliseconds deadline) {
  // Blanks and hyphens pass and go to the hub as typed; whether the code is known is the hub's to
  // say.
  if (code.empty() || code.size() > 64 ||
      !std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == ' '; }))
    return Failure{"the join code '" + code + "' is not one a hub prints (as in ABCD-EFGH)"};
  const Outcome<RecordDevice> device = recordDevice(recordFile);
  if (!device) return Failure{"cannot read the record " + recordFile + ": " + device.problem()};
  const Outcome<JoinAnswer> joined = requestJoin(client, hub, code, device->id, device->name, deadline);
  if (!joined) return Failure{joined.problem()};
  Membership membership;
  membership.classId = joined->classId;
  membership.className = joined->className;
  membership.token = joined->token;
  membership.hubUrl = hub.url.text;
  membership.caFile = hub.caFile;
  membership.device = device->id;
  // Saved before it is returned, so a caller that gets a Membership knows it was written.
  if (const Outcome<> saved = saveMembership(membershipFile(recordFile), membership); !saved)
    return Failure{saved.problem()};
  return membership;
}

}  // namespace suite
