// Parameter transfers over the link: a read request answered by the board's
// bank and closed by the transfer notice, and a write sent once to the engine
// it was asked for.
#include "station/link_station_fixture.h"

#include "link/parameter_write_frame.h"
#include "service/dravo_parameters_form.h"
#include "service/ok_transfert_form.h"

namespace le::linktest {
namespace {

class LinkTransferTest : public LinkStationTest {
protected:
    void SetUp() override {
        LinkStationTest::SetUp();
        openPort(2);  // LE3
        Form::hooks().shown = [this](Form& f) {
            if (f.name() == "OKTransfert")
                notices.push_back({loop.nowMs(), static_cast<OKTransfertForm&>(f).Label1.caption()});
        };
        Form::hooks().unloaded = [this](Form& f) {
            if (f.name() == "OKTransfert") noticeClosedAt.push_back(loop.nowMs());
        };
        // When LE3's bank reply was stored and the notice armed: once the
        // line shows it whole, at the pause after it.
        auto pause = log().linePauseTimer(2).onTimer;
        log().linePauseTimer(2).onTimer = [this, pause] {
            const bool armed = log().Timer44.enabled();
            pause();
            if (!armed && log().Timer44.enabled()) storedAt.push_back(loop.nowMs());
        };
    }

    std::vector<Written> notices;
    std::vector<long long> noticeClosedAt;
    std::vector<long long> storedAt;
};

TEST_F(LinkTransferTest, ReadRequestBankReplyNoticeAndTransferDone) {
    sim::Board& board = addBoard(3);
    loop.advance(600);  // LE3 in step
    ASSERT_EQ(s().FrameValidMarker[2], 123);
    s().TransferLE = 3;
    s().TransferDone = 0;
    s().FrameMode = 2;
    loop.advance(5000);

    // Exactly one answer carried the request; the board replied with its bank.
    int requests = 0;
    for (const auto& a : answers(2)) requests += a[0] == 2;
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(s().FrameMode, 0);
    // Row 0 holds the reply's slot 0, the bank index 2, not register 32.
    EXPECT_EQ(s().ParamTable(2, 0), 2);
    for (int k = 1; k < 32; ++k) {
        EXPECT_EQ(s().ParamTable(2, k), board.registers()[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(st->DravoParameters().Label59[32 + k].caption(),
                  std::to_string(board.registers()[static_cast<std::size_t>(k)])) << k;
    }

    ASSERT_EQ(storedAt.size(), 1u);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].bytes, "Reading the settings on LE3 went well ! ");
    EXPECT_EQ(notices[0].atMs - storedAt[0], 200);
    ASSERT_EQ(noticeClosedAt.size(), 1u);
    EXPECT_EQ(noticeClosedAt[0] - notices[0].atMs, 2000);
    EXPECT_EQ(s().TransferDone, 1);
    EXPECT_FALSE(st->OKTransfert.loaded());
    EXPECT_FALSE(log().Timer44.enabled());
    EXPECT_FALSE(log().Timer45.enabled());
}

TEST_F(LinkTransferTest, WriteGoesOnceToItsOwnEngineWithItsOwnValues) {
    sim::Board& board = addBoard(3);
    loop.advance(600);
    RegisterBank rows{};
    for (int k = 0; k < 32; ++k) rows[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(200 - k);
    const int row0Before = s().ParamTable(2, 0);
    s().SelectedLE = 3;
    RequestParameterWrite(s(), 3, rows);
    s().SelectedLE = 5;  // another engine chosen before the frame goes out
    s().TransferDone = 0;
    loop.advance(4000);

    int writes = 0;
    for (const auto& a : answers(2)) {
        if (a[0] != 1) continue;
        ++writes;
        for (int k = 1; k < 32; ++k) EXPECT_EQ(a[static_cast<std::size_t>(k)], rows[static_cast<std::size_t>(k)]) << k;
    }
    EXPECT_EQ(writes, 1);
    for (int k = 1; k < 32; ++k) {
        EXPECT_EQ(board.registers()[static_cast<std::size_t>(k)], rows[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(s().ParamTable(2, k), rows[static_cast<std::size_t>(k)]) << k;
    }
    EXPECT_EQ(s().ParamTable(2, 0), row0Before);
    EXPECT_EQ(s().FrameMode, 0);
    EXPECT_EQ(s().PendingWriteLE, 0);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].bytes, "Backup completed successfully ! ");
    EXPECT_EQ(s().TransferDone, 1);
}

}  // namespace
}  // namespace le::linktest
