/*
 * Drives the game controllers against a scripted server and checks what they send, store, announce
 * and report. A typical test scripts a reply for a path, starts a static controller call, lets
 * frames pass so that the call can finish, then looks at the callbacks, the log, the dialogs and
 * the controllers' static responses. GameCallsTest signs a player in and clears those responses.
 * The parameterised suites built on it run one check over a table of calls, and RentPushTest adds
 * a loaded street list with a listener. Replies are scripted before the call that uses them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/json/json_read.h"
#include "game/build_controller.h"
#include "game/builds_catalog_controller.h"
#include "game/cities_controller.h"
#include "game/perks_catalog_controller.h"
#include "game/regions_controller.h"
#include "game/street_controller.h"
#include "game/street_security_controller.h"
#include "game/streets_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;

// A signed-in player "u1" of region "r1" in city "c1".
class GameCallsTest : public test::AccountTest {
 protected:
  // The values set here come back in the request bodies: the token in each body of the table
  // below, r1 in the street list and street creation, and u1 as the new street's name and in its
  // description.
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
    LoginController::LoginResponse.data.regionId = "r1";
    LoginController::LoginResponse.data.cityId = "c1";
    Reset();
  }
  void TearDown() override {
    Reset();
    AccountTest::TearDown();
  }
  // The responses are static and outlive a fixture, so they are emptied on both sides of a test.
  // The split perk collections are not rebuilt here; a test that looks up antipods calls
  // InitSplitedCollections itself.
  static void Reset() {
    PerksCatalogController::PerksCatalogResponse = {};
    BuildsCatalogController::BuildsCatalogResponse = {};
    BuildsCatalogController::AllBuilds.Clear();
    CitiesController::CitiesResponse = {};
    RegionsController::RegionsResponse = {};
    StreetsController::StreetsResponse = {};
    StreetController::StreetCreateResponse = {};
  }

  eng::json::Document LastBody(const std::string& path) {
    auto sent = _server.RequestsTo(path);
    if (sent.empty()) return nullptr;
    return eng::json::Parse(sent.back().body).value_or(eng::json::Document());
  }
};

// One guarded call, the path its request goes to and the error it logs when it is refused. The
// name ends up in the generated test name.
struct BusyCase {
  const char* name;
  const char* path;
  std::function<void(Callback, Callback)> call;
  const char* busyMessage;
};

class GameBusyKinds : public GameCallsTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(GameBusyKinds, ASecondCallWhileOneRunsFailsAtOnceAndSendsNothing) {
  const BusyCase& c = GetParam();
  // The reply has to stay out over the first frame and arrive within the four that follow. If it
  // came sooner, the second call would find the controller free and would not be refused.
  _server.Answer(c.path, ScriptedTransport::Ok("{}", 1000, 3));
  test::Counter firstSuccess, secondSuccess, secondFailure;
  c.call(firstSuccess.Fn(), {});
  Frames(1);

  eng::LogCapture log;
  // No frame runs between this call and the checks, so the failure callback must fire inside the
  // call itself. The one request counted is that of the first call.
  c.call(secondSuccess.Fn(), secondFailure.Fn());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.busyMessage));
  EXPECT_EQ(secondFailure.calls, 1);
  EXPECT_EQ(_server.RequestsTo(c.path).size(), 1u);

  Frames(4);
  EXPECT_EQ(firstSuccess.calls, 1);
  EXPECT_EQ(secondSuccess.calls, 0);
  log.Clear();
  // The log was cleared just before, so the refusal of the second call cannot be mistaken for a
  // refusal of this one.
  c.call({}, {});
  EXPECT_FALSE(log.Contains(c.busyMessage)) << "free again once the task ended";
}

// The lambdas give calls with different signatures one shape. The street and order ids are part of
// the path, so the scripted path has to carry the same s1 and o1 that the lambda passes.
// GoogleTest needs the names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GameBusyKinds,
    ::testing::Values(
        BusyCase{"GetPerksCatalog", "/perk/list", [](Callback s, Callback f) { PerksCatalogController::GetPerksCatalog(s, f); },
                 "PerksCatalog getting is already in process..."},
        BusyCase{"GetBuildsCatalog", "/buildType/list",
                 [](Callback s, Callback f) { BuildsCatalogController::GetBuildsCatalog(s, f); },
                 "BuildsCatalog getting is already in process..."},
        BusyCase{"GetCities", "/city/list", [](Callback s, Callback f) { CitiesController::GetCities("c1", s, f); },
                 "Cities getting is already in process..."},
        BusyCase{"GetRegions", "/region/list",
                 [](Callback s, Callback f) { RegionsController::GetRegions("c1", "r1", s, f); },
                 "Regions getting is already in process..."},
        BusyCase{"CreateStreet", "/street/create",
                 [](Callback s, Callback f) { StreetController::CreateStreet({1, 1000}, {3, 1}, s, f); },
                 "Street creating is already in process..."},
        BusyCase{"SetRentPrice", "/street/s1/rentprice",
                 [](Callback s, Callback f) { StreetsController::SetRentPrice(25, "s1", 1, 4, s, f); },
                 "SetRentPrice is already in process..."},
        BusyCase{"RentalApply", "/build/order/o1/apply",
                 [](Callback s, Callback f) { StreetsController::RentalApply("o1", s, f); },
                 "Rental point apply is already in process..."}),
    [](const auto& info) { return std::string(info.param.name); });

// The body is compared as text, so it pins the order and spelling of the fields as well as their
// values.
struct BodyCase {
  const char* name;
  const char* path;
  std::function<void()> call;
  const char* body;
};

class GameRequestBodies : public GameCallsTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(GameRequestBodies, CarryTheTokenAndTheCallsFieldsInOrder) {
  const BodyCase& c = GetParam();
  _server.Answer(c.path, ScriptedTransport::Ok());
  c.call();
  Frames(3);
  auto sent = _server.RequestsTo(c.path);
  // Stops the test before sent[0] is read from an empty list, and rules out a repeated request.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, c.body);
  EXPECT_EQ(sent[0].method, ServerRequest::Method::Post);
}

// RentalOrdersList finds the street by its owner; the street list is empty here, so streetId goes
// out as null and the request is still sent. In the last case "../x?y z" becomes one escaped
// segment: "." turns into %2E, "/" into %2F, "?" into %3F and the space into %20, while x, y and z
// pass unchanged. Left raw, that id would climb the path and start a query. CreateStreet takes the
// matrix first and the position second.
INSTANTIATE_TEST_SUITE_P(
    Calls, GameRequestBodies,
    ::testing::Values(
        BodyCase{"Perks", "/perk/list", [] { PerksCatalogController::GetPerksCatalog({}, {}); },
                 R"({"token":"secret-token"})"},
        BodyCase{"BuildTypes", "/buildType/list", [] { BuildsCatalogController::GetBuildsCatalog({}, {}); },
                 R"({"token":"secret-token"})"},
        BodyCase{"Cities", "/city/list", [] { CitiesController::GetCities("c1", {}, {}); },
                 R"({"token":"secret-token","cityId":"c1"})"},
        BodyCase{"Regions", "/region/list", [] { RegionsController::GetRegions("c1", "r1", {}, {}); },
                 R"({"token":"secret-token","cityId":"c1","regionId":"r1"})"},
        BodyCase{"Streets", "/street/list", [] { StreetsController::UpdateStreets({}, {}); },
                 R"({"token":"secret-token","regionId":"r1","limit":40})"},
        BodyCase{"CreateStreet", "/street/create", [] { StreetController::CreateStreet({1, 1000}, {3, 1}, {}, {}); },
                 R"({"token":"secret-token","regionId":"r1","name":"u1","description":"Street by user with id: u1",)"
                 R"("matrix":{"x":1,"y":1000},"position":{"x":3,"y":1}})"},
        BodyCase{"RentPrice", "/street/s1/rentprice", [] { StreetsController::SetRentPrice(25, "s1", 1, 4, {}, {}); },
                 R"({"token":"secret-token","price":25,"position":{"x":1,"y":4}})"},
        BodyCase{"OrdersOfAnUncachedStreet", "/build/order/list",
                 [] { StreetsController::RentalOrdersList("bob", 1, 5, {}, {}); },
                 R"({"token":"secret-token","streetId":null,"position":{"x":1,"y":5}})"},
        BodyCase{"Apply", "/build/order/o1/apply", [] { StreetsController::RentalApply("o1", {}, {}); },
                 R"({"token":"secret-token"})"},
        BodyCase{"IdsAreOnePathSegment", "/build/order/%2E%2E%2Fx%3Fy%20z/apply",
                 [] { StreetsController::RentalApply("../x?y z", {}, {}); }, R"({"token":"secret-token"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The call receives the id under test and a failure callback; the success callback is left empty
// in the table, since no reply can arrive.
struct RefusedIdCase {
  const char* name;
  std::function<void(const std::string& id, Callback onFailure)> call;
};

class RefusedPathIds : public GameCallsTest, public ::testing::WithParamInterface<RefusedIdCase> {};

// Escaping cannot rescue these three ids. An empty one leaves an empty segment, and "." and ".."
// are path steps that URL handling may resolve even when written as %2E. They are therefore
// refused before a request is made, and the caller still gets its failure once.
TEST_P(RefusedPathIds, EmptyDotAndDotDotSendNothingAndFail) {
  for (const char* id : {"", ".", ".."}) {
    SCOPED_TRACE(std::string("id \"") + id + "\"");
    eng::LogCapture log;
    test::Counter failure;
    GetParam().call(id, failure.Fn());
    Frames(3);
    // Looks at the requests of the whole test, since the server's record is not cleared between
    // ids.
    EXPECT_TRUE(_server.Requests().empty());
    EXPECT_EQ(failure.calls, 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::string("The id \"") + id + "\" cannot name a path segment"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedPathIds,
    ::testing::Values(
        RefusedIdCase{"RentPrice", [](const std::string& id, Callback f) { StreetsController::SetRentPrice(25, id, 1, 4, {}, f); }},
        RefusedIdCase{"Apply", [](const std::string& id, Callback f) { StreetsController::RentalApply(id, {}, f); }},
        RefusedIdCase{"Security",
                      [](const std::string& id, Callback f) { StreetSecurityController::StreetSecurity(id, {}, f); }},
        RefusedIdCase{"BuildActivation", [](const std::string& id, Callback f) { BuildController::BuildActivation(id, {}, f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameCallsTest, EveryFailedSecurityCallEndsInItsFailureAndTheUpdateGoesOn) {
  struct Case {
    const char* label;
    ScriptedTransport::Reply reply;
    bool dialog;
  };
  // A server error is a readable reply that says no, so it opens no dialog. A lost connection and
  // a body that is not JSON both open one.
  const std::vector<Case> cases{
      {"server error", ScriptedTransport::Error("Unknown street"), false},
      {"network error", ScriptedTransport::NoResponse("Connection refused"), true},
      {"unreadable reply", ScriptedTransport::Body("<html>502</html>"), true},
  };
  for (const Case& c : cases) {
    StreetSecurityController::GameStarted();
    _server.Answer("/street/s1/security", c.reply);
    test::Counter failure, done;
    StreetSecurityController::StreetSecurity("s1", [](int) { ADD_FAILURE() << "no security on a failure"; }, failure.Fn());
    // Takes a single callback, which must run even though the security could not be fetched, so
    // that whatever waits for the update can continue. The failure counter stays at 1 because it
    // belongs to the first call.
    StreetSecurityController::UpdateSecurity("s1", done.Fn());
    Frames(4);
    EXPECT_EQ(failure.calls, 1) << c.label;
    EXPECT_EQ(done.calls, 1) << c.label;
    EXPECT_EQ(StreetSecurityController::GetStreetSecurity("s1"), -1) << c.label << ": the street stays uncached";
    EXPECT_EQ(OpenDialog() != "none", c.dialog) << c.label;
    // Clears the dialogs between cases and gives the destruction a frame to take effect. A dialog
    // left over from the network error would make the unreadable reply pass its dialog check by
    // itself.
    for (YesNoDialog* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>()) eng::Destroy(dialog->gameObject());
    Frames(1);
  }
}

TEST_F(GameCallsTest, CataloguesAreStoredIndexedAndAnnounced) {
  _server.Answer("/perk/list", ScriptedTransport::Ok(R"({"perks":[{"cost":20,"antipods":["need_grain"],"_id":"grain",
    "name":"Grain","perkType":"goods","duration":60},{"cost":20,"antipods":["grain"],"_id":"need_grain","name":"Need grain",
    "perkType":"goods","duration":180}]})"));
  // The mill at 600 is sent ahead of the farm at 300, so finding the farm first below shows that
  // the stored list went through the price sort.
  _server.Answer("/buildType/list", ScriptedTransport::Ok(R"({"buildTypes":[
    {"perks":{"positive":[],"negative":[{"_id":"n","perkId":"need_grain","opponentPerkCount":"2"}]},"_id":"mill","price":600},
    {"perks":{"positive":[{"_id":"p","perkId":"grain","count":10}],"negative":[]},"_id":"farm","price":300}]})"));
  std::vector<std::string> order;
  auto perksListener = PerksCatalogController::OnPerksCatalogResponseGetted.Add([&] { order.push_back("perks"); });
  auto typesListener = BuildsCatalogController::OnBuildsCatalogResponseGetted.Add([&] { order.push_back("types"); });
  PerksCatalogController::GetPerksCatalog([&] { order.push_back("perks done"); }, {});
  Frames(2);
  BuildsCatalogController::GetBuildsCatalog([&] { order.push_back("types done"); }, {});
  Frames(2);
  // The events outlive the test, while the listeners hold a reference to the local order vector.
  // Left registered, a later raise would write to a vector that is gone.
  PerksCatalogController::OnPerksCatalogResponseGetted.Remove(perksListener);
  BuildsCatalogController::OnBuildsCatalogResponseGetted.Remove(typesListener);

  // For both catalogues the event is raised before the caller's success callback, so listeners
  // have already run when the caller continues.
  EXPECT_EQ(order, (std::vector<std::string>{"perks", "perks done", "types", "types done"}));
  EXPECT_EQ(PerksCatalogController::PerksCatalogResponse.data.perks.size(), 2u);
  EXPECT_EQ(BuildsCatalogController::BuildsCatalogResponse.data.buildTypes.at(0)._id.Text(), "farm");
  std::vector<std::string> ids;
  for (const auto& [id, type] : BuildsCatalogController::AllBuilds) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::string>{"farm", "mill"}));
  // Rebuilds the pairs from the two catalogues just loaded, so the lookup does not depend on
  // collections left by earlier use. The mill needs need_grain, whose first antipod is grain.
  PerksCatalogController::InitSplitedCollections();
  EXPECT_EQ(PerksCatalogController::GetAntipodFromNegative("need_grain").Text(), "grain");
}

struct FailureCase {
  const char* name;
  const char* path;
  std::function<void(Callback, Callback)> call;
  std::function<bool()> previousKept;
};

// One blank element per list plays the part of an earlier load: a size of 1 later means the list
// was kept. The base set-up has to run first, because its Reset would wipe these elements.
class GameListFailures : public GameCallsTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void SetUp() override {
    GameCallsTest::SetUp();
    CitiesController::CitiesResponse.data.cities.resize(1);
    RegionsController::RegionsResponse.data.regions.resize(1);
    StreetsController::StreetsResponse.data.streets.resize(1);
    PerksCatalogController::PerksCatalogResponse.data.perks.resize(1);
  }
};

// When the server itself refuses, the outcome goes to the caller: the failure callback runs once,
// the server's message is logged and no dialog opens.
TEST_P(GameListFailures, AServerErrorLogsFailsAndKeepsThePreviousList) {
  const FailureCase& c = GetParam();
  _server.Answer(c.path, ScriptedTransport::Error("Unknown region r9"));
  test::Counter success, failure;
  eng::LogCapture log;
  c.call(success.Fn(), failure.Fn());
  Frames(3);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "error: Unknown region r9"));
  EXPECT_EQ(success.calls, 0);
  EXPECT_EQ(failure.calls, 1);
  EXPECT_TRUE(c.previousKept());
  EXPECT_EQ(OpenDialog(), "none");
}

// For these list calls a lost connection is reported through the dialog alone. Neither callback
// runs, so a caller must not count on one of them to end a waiting state. StreetSecurity differs:
// its failure callback runs on a network error too.
TEST_P(GameListFailures, ANetworkErrorShowsTheDialogAndCallsNothing) {
  const FailureCase& c = GetParam();
  _server.Answer(c.path, ScriptedTransport::NoResponse("Connection refused"));
  test::Counter success, failure;
  c.call(success.Fn(), failure.Fn());
  Frames(3);
  EXPECT_EQ(success.calls + failure.calls, 0);
  EXPECT_NE(OpenDialog(), "none");
  EXPECT_TRUE(c.previousKept());
}

// A passing status is a success: a list of the wrong type is read as empty and logged with its path.
TEST_P(GameListFailures, AListOfTheWrongTypeIsReadAsEmptyAndLogged) {
  const FailureCase& c = GetParam();
  // The body gives the number 7 to the list key of each path in the table, so one reply serves all
  // the cases. The earlier element is gone afterwards, because the reply replaces the response
  // even though its list could not be read.
  _server.Answer(c.path, ScriptedTransport::Ok(R"({"cities":7,"regions":7,"streets":7,"perks":7,"buildTypes":7})"));
  test::Counter success, failure;
  eng::LogCapture log;
  c.call(success.Fn(), failure.Fn());
  Frames(3);
  EXPECT_EQ(success.calls, 1);
  EXPECT_EQ(failure.calls, 0);
  EXPECT_FALSE(c.previousKept());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "kept a default: data.")) << "the field's path";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, GameListFailures,
    ::testing::Values(
        FailureCase{"Cities", "/city/list", [](Callback s, Callback f) { CitiesController::GetCities("c1", s, f); },
                    [] { return CitiesController::CitiesResponse.data.cities.size() == 1; }},
        FailureCase{"Regions", "/region/list", [](Callback s, Callback f) { RegionsController::GetRegions("c1", "r1", s, f); },
                    [] { return RegionsController::RegionsResponse.data.regions.size() == 1; }},
        FailureCase{"Streets", "/street/list", [](Callback s, Callback f) { StreetsController::UpdateStreets(s, f); },
                    [] { return StreetsController::StreetsResponse.data.streets.size() == 1; }},
        FailureCase{"Perks", "/perk/list", [](Callback s, Callback f) { PerksCatalogController::GetPerksCatalog(s, f); },
                    [] { return PerksCatalogController::PerksCatalogResponse.data.perks.size() == 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameCallsTest, CitiesTwiceInOneFrameSecondFailsFirstCompletes) {
  _server.Answer("/city/list", ScriptedTransport::Ok(R"({"cities":[{"_id":"c1","name":"Harbor"}],"total":1})"));
  test::Counter first, second, secondFailure, raised;
  auto listener = CitiesController::OnCitiesResponseGetted.Add(raised.Fn());
  eng::LogCapture log;
  // Both calls come before a frame has passed, so the busy mark must be set inside GetCities
  // itself and not when its task first runs. The second caller gets its failure, and its success
  // stays silent even after the first call completes.
  CitiesController::GetCities("c1", first.Fn(), {});
  CitiesController::GetCities("c1", second.Fn(), secondFailure.Fn());
  Frames(3);
  CitiesController::OnCitiesResponseGetted.Remove(listener);
  EXPECT_EQ(log.Count("Cities getting is already in process..."), 1u);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(secondFailure.calls, 1);
  EXPECT_EQ(raised.calls, 1);
  EXPECT_EQ(CitiesController::CitiesResponse.data.cities.at(0).name.Text(), "Harbor");
}

TEST_F(GameCallsTest, RegionsLoadThenDayPushesUpdateTheCachedRegion) {
  _server.Answer("/region/list", ScriptedTransport::Ok(R"({"regions":[{"_id":"r1","cityId":"c1","day":{"duration":600,
    "day":2,"time":30}}],"total":1})"));
  test::Counter loaded;
  auto listener = RegionsController::OnRegionsResponseGetted.Add(loaded.Fn());
  RegionsController::GetRegions("c1", "r1", {}, {});
  Frames(3);
  RegionsController::OnRegionsResponseGetted.Remove(listener);
  EXPECT_EQ(loaded.calls, 1);
  // The push passes the time before the duration. The cached region goes from time 30 to 450 and
  // from duration 600 to 900, while the day counter stays at 2.
  ASSERT_TRUE(RegionsController::SetRegionTimeAndDuration("r1", 450, 900));
  RegionsController::Region region;
  ASSERT_TRUE(RegionsController::GetRegionById("r1", region));
  EXPECT_EQ(region.day.time, 450);
  EXPECT_EQ(region.day.duration, 900);
  EXPECT_EQ(region.day.day, 2);
}

// The "data" part of a street reply: ScriptedTransport::Ok wraps it when it comes from the server,
// and a hand-written envelope does so when it is read straight into StreetsResponse. Bob owns s1
// with one point at 1,5 for a rent of 25; the signed-in u1 owns s2, which has no points. The tests
// below rely on these owners, rents and positions.
const char* kStreets = R"({"streets":[
  {"_id":"s1","regionId":"r1","position":{"x":1,"y":1},"owner":"bob","points":[{"rent":25,"_id":"pt1","x":1,"y":5}]},
  {"_id":"s2","regionId":"r1","position":{"x":2,"y":1},"owner":"u1","points":[]}],"total":2})";

TEST_F(GameCallsTest, StreetsLoadAndThePlayersStreetIsFoundWhateverTheName) {
  _server.Answer("/street/list", ScriptedTransport::Ok(kStreets));
  test::Counter loaded, done;
  auto listener = StreetsController::OnStreetsResponseGetted.Add(loaded.Fn());
  StreetsController::UpdateStreets(done.Fn(), {});
  Frames(3);
  StreetsController::OnStreetsResponseGetted.Remove(listener);
  EXPECT_EQ(loaded.calls, 1);
  EXPECT_EQ(done.calls, 1);

  // The name has no effect, since the street is matched by its owner against the signed-in id.
  // Even "s1", the id of bob's street, yields s2.
  for (const char* name : {"", "anything", "s1"}) {
    StreetsController::Street street;
    ASSERT_TRUE(StreetsController::GetPlayerStreet(name, street));
    EXPECT_EQ(street._id.Text(), "s2");
  }
  // No street belongs to carol, so the lookup returns false and leaves the caller's record as it
  // was.
  LoginController::LoginResponse.data._id = "carol";
  StreetsController::Street street;
  street._id = "kept";
  EXPECT_FALSE(StreetsController::GetPlayerStreet("", street));
  EXPECT_EQ(street._id.Text(), "kept");
}

TEST_F(GameCallsTest, FreeCoordsUseThePlayerLimitOfTheSettings) {
  ASSERT_TRUE(eng::json::Read(std::string(R"({"status":"ok","data":)") + kStreets + "}", StreetsController::StreetsResponse).clean);
  StreetsController::Postion free;
  // The streets take (1,1) and (2,1). A limit of 3 leaves (3,1) free. With a limit of 2 both
  // places are taken, so the call returns false and resets the result to (0,0) instead of leaving
  // the (3,1) of the call before.
  SettingsController::SettingsResponse.data.defaultRegionParams.usersLimit = 3;
  EXPECT_TRUE(StreetsController::GetFreeCoords(free));
  EXPECT_EQ(free, (StreetsController::Postion{3, 1}));
  SettingsController::SettingsResponse.data.defaultRegionParams.usersLimit = 2;
  EXPECT_FALSE(StreetsController::GetFreeCoords(free));
  EXPECT_EQ(free, (StreetsController::Postion{0, 0}));
}

TEST_F(GameCallsTest, StreetCreationStoresTheReplyAndAnnouncesIt) {
  _server.Answer("/street/create", ScriptedTransport::Ok(R"({"_id":"s9","regionId":"r1","position":{"x":3,"y":1},"owner":"u1"})"));
  test::Counter created, done;
  auto listener = StreetController::OnStreetCreateResponseGetted.Add(created.Fn());
  StreetController::CreateStreet({1, 1000}, {3, 1}, done.Fn(), {});
  Frames(3);
  StreetController::OnStreetCreateResponseGetted.Remove(listener);
  EXPECT_EQ(created.calls, 1);
  EXPECT_EQ(done.calls, 1);
  // The id s9 can come only from the reply, so this shows that the server's record was stored and
  // not one put together from the arguments.
  EXPECT_EQ(StreetController::StreetCreateResponse.data._id.Text(), "s9");
  EXPECT_EQ(StreetController::StreetCreateResponse.data.position.x, 3);
}

// Starts with the streets already cached and no request sent, so a /street/list request counted
// later is a reload caused by a push. Raised events are recorded as "street:x,y".
class RentPushTest : public GameCallsTest {
 protected:
  void SetUp() override {
    GameCallsTest::SetUp();
    ASSERT_TRUE(eng::json::Read(std::string(R"({"status":"ok","data":)") + kStreets + "}", StreetsController::StreetsResponse).clean);
    // The lambda captures this, so TearDown has to remove it before the fixture is destroyed.
    _listener = StreetsController::OnRentPointUpdate.Add(
        [this](std::string street, int32_t x, int32_t y) { _raised.push_back(street + ":" + std::to_string(x) + "," + std::to_string(y)); });
  }
  void TearDown() override {
    StreetsController::OnRentPointUpdate.Remove(_listener);
    GameCallsTest::TearDown();
  }
  // Looks up a rent by the street's owner and the point, not by street id, and ignores the
  // returned flag. When the street lacks the point the price is set to -1, so -1 here means that
  // no rent is known.
  static int64_t Price(const char* owner, int32_t x, int32_t y) {
    int64_t price = 0;
    StreetsController::TryToGetRentPrice(owner, x, y, price);
    return price;
  }
  std::vector<std::string> _raised;
  eng::ListenerId _listener = 0;
};

TEST_F(RentPushTest, APushForAKnownPointChangesOnlyItsRentAndRaisesOnce) {
  eng::LogCapture log;
  // This overload handles a push and takes the street, x, y and then the price. With the point in
  // the cache it changes the rent there and raises the event without sending a request, unlike the
  // overload that starts with the price and posts it to the server.
  StreetsController::SetRentPrice("s1", 1, 5, 70);
  EXPECT_TRUE(log.Contains("renpPriceChangedstreetscontriller"));
  EXPECT_EQ(_raised, std::vector<std::string>{"s1:1,5"});
  EXPECT_EQ(Price("bob", 1, 5), 70);
  const auto& point = StreetsController::StreetsResponse.data.streets[0].points[0];
  EXPECT_EQ(point._id.Text(), "pt1");
  EXPECT_EQ(point.x, 1);
  EXPECT_EQ(point.y, 5);
  EXPECT_TRUE(_server.Requests().empty());
}

TEST_F(RentPushTest, APushForAPointTheStreetLacksReloadsAndRaisesAfterTheReload) {
  _server.Answer("/street/list", ScriptedTransport::Ok(R"({"streets":[{"_id":"s2","position":{"x":2,"y":1},"owner":"u1",
    "points":[{"rent":15,"_id":"pt7","x":1,"y":3}]}],"total":1})", 1000, 2));
  // s2 has no points, so there is nothing in the cache to update and the street list is fetched
  // again. The event waits for that reply: raised at once, it would send listeners to a price that
  // still reads -1, whereas after the reload they find 15.
  StreetsController::SetRentPrice("s2", 1, 3, 15);
  EXPECT_TRUE(_raised.empty()) << "not before the reload";
  EXPECT_EQ(Price("u1", 1, 3), -1);
  Frames(4);
  EXPECT_EQ(_server.RequestsTo("/street/list").size(), 1u);
  EXPECT_EQ(_raised, std::vector<std::string>{"s2:1,3"});
  EXPECT_EQ(Price("u1", 1, 3), 15);
}

TEST_F(RentPushTest, AFailedReloadRaisesNothingAndAnUnknownStreetIsDropped) {
  _server.Answer("/street/list", ScriptedTransport::Error("busy"));
  // The reload ends in a server error, so the point remains unknown and no event is raised for it.
  StreetsController::SetRentPrice("s2", 1, 3, 15);
  Frames(3);
  EXPECT_TRUE(_raised.empty());

  // A street that is not cached is handled differently from a point that is not: no reload starts.
  // Bob's rent stays at 25 although the push names the same coordinates 1,5, so neither the failed
  // reload nor the price of 99 touched his point.
  StreetsController::SetRentPrice("s-unknown", 1, 5, 99);
  Frames(3);
  EXPECT_TRUE(_raised.empty());
  EXPECT_EQ(_server.RequestsTo("/street/list").size(), 1u) << "only the reload of the first push";
  EXPECT_EQ(Price("bob", 1, 5), 25);
}

TEST_F(RentPushTest, RentalOrdersOfACachedStreetAreHandedOverAndNotStored) {
  _server.Answer("/build/order/list", ScriptedTransport::Ok(R"({"orders":[
    {"_id":"o1","owner":"u1","typeId":"kiosk","position":{"angle":0,"rental":true,"x":1,"y":5}},
    {"_id":"o2","owner":"carol","typeId":"farm"},{"_id":"o3","owner":"u1","typeId":"mill"}],"total":3})"));
  std::vector<StreetsController::Order> orders;
  // The street is found by its owner, so bob becomes s1 in the body, where an empty street list
  // gave null. The callback receives the list by reference, so the orders are copied out for use
  // after the frames.
  StreetsController::RentalOrdersList("bob", 1, 5, [&](const StreetsController::RentalOrderList& list) { orders = list.data.orders; }, {});
  Frames(3);
  EXPECT_EQ(_server.RequestsTo("/build/order/list").at(0).body,
            R"({"token":"secret-token","streetId":"s1","position":{"x":1,"y":5}})");
  ASSERT_EQ(orders.size(), 3u);

  // The "stale" entry shows that the output is cleared before it is filled. u1 owns o1 and o3, so
  // their type ids kiosk and mill come back in list order and carol's farm is skipped. For dave,
  // who has no order, the result is false and the list ends up empty.
  std::vector<std::string> mine{"stale"};
  EXPECT_TRUE(StreetsController::AlreadyContainsClientRequest(orders, mine));
  EXPECT_EQ(mine, (std::vector<std::string>{"kiosk", "mill"}));
  LoginController::LoginResponse.data._id = "dave";
  EXPECT_FALSE(StreetsController::AlreadyContainsClientRequest(orders, mine));
  EXPECT_TRUE(mine.empty());
}

}  // namespace
