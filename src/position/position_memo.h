// The translations and classings of one problem's groups, kept for the
// problem. A group's translation depends only on its letter and square, its
// classing only on its square (the record being the same for the whole
// problem), so each is made once a problem and, every time it is used again,
// its diagnostics are raised again in the same order. This bounds the cost
// of a record of many pieces: each translation searches the problem text and
// each classing scans both piece lines, once a key and not once a group.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "position/classify_piece.h"
#include "position/held_diagnostics.h"
#include "position/translate_piece.h"
#include "record/problem_record.h"

namespace zelmo {

class PositionMemo {
 public:
  // Forgets the problem before: a new generation, so no entry is cleared.
  void startProblem() {
    if (++generation_ == 0) {
      // After 2^32 problems the stamps start again from 1.
      letterGeneration_.fill(0);
      for (Translation& entry : translations_) entry.generation = 0;
      for (Classing& entry : classings_) entry.generation = 0;
      generation_ = 1;
    }
    blocks_ = 0;
    held_.clear();
  }

  // translatePiece, once a problem for each letter and square of the board
  // (as onBoard allows it, either case of column).
  std::string_view translate(char letter, std::string_view square, const ProblemRecord& record, RunContext& run) {
    if (std::string_view fixed = fixedPieceCode(letter); !fixed.empty()) return fixed;
    auto byte = static_cast<unsigned char>(letter);
    if (letterGeneration_[byte] != generation_) {
      letterGeneration_[byte] = generation_;
      letterBlock_[byte] = blocks_++;
      if (translations_.size() < blocks_ * SQUARES) translations_.resize(blocks_ * SQUARES);
    }
    Translation& entry = translations_[letterBlock_[byte] * SQUARES + squareIndex(square)];
    if (entry.generation != generation_) {
      entry.first = held_.size();
      entry.code = translatePiece(letter, square, record, held_);
      entry.last = held_.size();
      entry.generation = generation_;
    }
    held_.raise(entry.first, entry.last, run);
    return entry.code;
  }

  // classifyPiece, once a problem for each square of the board.
  PieceClass classify(std::string_view square, const ProblemRecord& record, RunContext& run) {
    Classing& entry = classings_[squareIndex(square)];
    if (entry.generation != generation_) {
      entry.first = held_.size();
      entry.piece = classifyPiece(square, record, held_);
      entry.last = held_.size();
      entry.generation = generation_;
    }
    held_.raise(entry.first, entry.last, run);
    return entry.piece;
  }

 private:
  // The squares of an 8 by 8 board with a column in either case.
  static constexpr std::size_t SQUARES = 2 * 64;
  // `square` is a column from "a" to "h" or "A" to "H" and a row from "1"
  // to "8".
  static std::size_t squareIndex(std::string_view square) {
    auto column = static_cast<unsigned char>(square[0]);
    std::size_t lower = column >= 'a' ? 64 : 0;
    return lower + (column - (column >= 'a' ? 'a' : 'A')) * 8 + static_cast<std::size_t>(square[1] - '1');
  }

  struct Translation {
    std::uint32_t generation = 0;
    std::size_t first = 0;  // its diagnostics in held_, from first to before last
    std::size_t last = 0;
    std::string_view code;  // a constant's bytes
  };
  struct Classing {
    std::uint32_t generation = 0;
    std::size_t first = 0;
    std::size_t last = 0;
    PieceClass piece;
  };

  std::uint32_t generation_ = 0;
  // The letters of the problem, each with its block of SQUARES entries in
  // translations_, given out in the order the letters come.
  std::array<std::uint32_t, 256> letterGeneration_{};
  std::array<std::size_t, 256> letterBlock_{};
  std::size_t blocks_ = 0;
  std::vector<Translation> translations_;
  std::array<Classing, SQUARES> classings_{};
  HeldDiagnostics held_;
};

}  // namespace zelmo
