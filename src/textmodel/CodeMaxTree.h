// A max-tree over an array of byte codes (quantised probabilities): the
// positions of a range in order of falling code, each found in time
// proportional to the log of the array's size, without looking at the rest.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorn {

class TCodeMaxTree {
public:
  void Build(const uint8_t* codes, size_t count);

  // The positions of [first, last) by falling code; ties: lower position first.
  // Positions past the codes built on are not walked.
  class TWalk {
  public:
    TWalk(const TCodeMaxTree& tree, size_t first, size_t last);
    bool Done() const { return fQueue.empty(); }
    uint8_t TopCode() const { return fQueue.front().code; }  // the next position's code; not Done()
    size_t Pop();                                             // the next position; not Done()

  private:
    struct TNode {
      uint8_t code;
      size_t first, node, span;  // the positions [first, first + span) are below node
    };
    static bool Later(const TNode& a, const TNode& b) {
      return a.code < b.code || (a.code == b.code && a.first > b.first);
    }
    void Push(size_t node, size_t first, size_t span);
    void Cover(size_t node, int level);  // a node wholly inside the range, level above the leaves; not yet a heap
    void Settle();  // expands inner nodes until a leaf is on top

    const TCodeMaxTree& fTree;
    std::vector<TNode> fQueue;  // a heap
  };

private:
  // Node i (1 <= i < fCount): the largest code below it, children 2i and 2i + 1;
  // the leaves are fCount to 2 fCount - 1, no padding to a power of two. A
  // node a range query reaches covers whole positions of the range, so its
  // span follows from how far above the leaves it was reached.
  std::vector<uint8_t> fTree;
  size_t fCount = 0;
};

}  // namespace vorn
