#pragma once
/// The leaderboard category of a game: the campaign, or a match against one, two or
/// three AI teams.

namespace varnholt::kestrane::core {

enum class CompetitionGameType {
    None = -1,
    Campaign = 0,
    PvAI = 1,
    PvAIvAI = 2,
    PvAIvAIvAI = 3,
};

}  // namespace varnholt::kestrane::core
