// The browser build's navigation module: Recast, Detour and the Detour crowd come from the npm
// packages @recast-navigation/core and /generators (a wasm build of the library with JS bindings),
// loaded beside the game's module. The game's navigation world (src/platform/navigation/web)
// reaches it through Module.dinoNavigation, with plain numbers and arrays.
(function (root) {
  'use strict';
  let recast = null; // the loaded packages: { core, generators }
  // Crowd steering flags and states, as Detour numbers them.
  const TARGET_VALID = 2;

  async function load() {
    if (recast) return;
    const inBrowser = typeof document !== 'undefined';
    const core = await import(inBrowser ? './recast/core/index.mjs' : '@recast-navigation/core');
    const generators = await import(inBrowser ? './recast/generators/index.mjs' : '@recast-navigation/generators');
    await core.init();
    recast = { core, generators };
  }

  // An agent's path corridor, read and written in the library's memory (its bindings do not reach
  // the corridor's path): its position, its end, and the polygons from the agent's to the end's.
  // The layout is Detour's on a 32-bit build; a corridor that does not read as one (its end not the
  // agent's target, counts out of range) is left alone and the agent's path planned afresh.
  const CORRIDOR = { target: 3, path: 6, count: 7, capacity: 8 }; // in 4-byte words
  function pathCorridor(raw) {
    const M = recast.core.Raw.Module;
    const address = raw.get_corridor().ptr;
    // The corridor lives inside the agent, right after its few flags.
    if (!address || address - raw.ptr < 0 || address - raw.ptr > 64 || address % 4 !== 0) return null;
    const base = address >> 2;
    const floats = () => M.HEAPF32, words = () => M.HEAPU32, ints = () => M.HEAP32;
    const at = words()[base + CORRIDOR.path] >> 2;
    const count = () => ints()[base + CORRIDOR.count];
    const capacity = ints()[base + CORRIDOR.capacity];
    const n = count();
    if (!at || capacity < 1 || capacity > 4096 || n < 1 || n > capacity) return null;
    const target = () => [0, 1, 2].map((k) => floats()[base + CORRIDOR.target + k]);
    const end = target();
    if ([0, 1, 2].some((k) => Math.abs(end[k] - raw.get_targetPos(k)) > 1e-3)) return null;
    const corridor = {
      target,
      last: () => words()[at + count() - 1],
      setTarget(x, y, z) { [x, y, z].forEach((v, k) => { floats()[base + CORRIDOR.target + k] = v; }); },
      // The path keeps its polygons up to the last one the move visited and continues along the
      // move from there.
      endMovedThrough(visited) {
        const path = words(), size = count();
        let keep = -1, from = -1;
        for (let i = size - 1; i >= 0 && keep < 0; --i)
          for (let j = visited.length - 1; j >= 0; --j)
            if (path[at + i] === visited[j] >>> 0) { keep = i; from = j; break; }
        if (keep < 0) return;
        const added = Math.min(visited.length - from - 1, capacity - keep - 1);
        for (let k = 0; k < added; ++k) path[at + keep + 1 + k] = visited[from + 1 + k];
        ints()[base + CORRIDOR.count] = keep + 1 + added;
      },
    };
    return corridor.last() === raw.get_targetRef() >>> 0 ? corridor : null;
  }

  // One scene's mesh, query and crowd.
  function createWorld() {
    let mesh = null, query = null, crowd = null;
    const params = (p) => ({
      radius: p[0], height: p[1], maxAcceleration: p[2], maxSpeed: p[3],
      collisionQueryRange: p[4], pathOptimizationRange: p[5], separationWeight: p[6], updateFlags: p[7],
    });
    const world = {
      available: () => recast !== null,
      drop() {
        if (crowd) crowd.destroy();
        if (query) query.destroy();
        if (mesh) mesh.destroy();
        crowd = query = mesh = null;
      },
      // triangles: x y z per corner; obstacles: per footprint [corners, bottom, top, x z ...];
      // config: Recast's numbers in cells. Returns [tiles, polygons] or an error text.
      bake(triangles, obstacles, config) {
        world.drop();
        if (!recast) return 'the navigation module did not load';
        const positions = Array.from(triangles);
        // A solid obstacle voxelises as its surface only: a roof facing down, above the climb and
        // below an agent's height, leaves the ground under it too low to stand on, so the mesh
        // keeps the obstacle's footprint (and the agents' radius round it) clear.
        const roofAbove = (config.walkableClimb + 2) * config.ch;
        for (let i = 0; i < obstacles.length;) {
          const n = obstacles[i], bottom = obstacles[i + 1], top = obstacles[i + 2], first = i + 3;
          const corner = (k) => [obstacles[first + 2 * k], obstacles[first + 1 + 2 * k]];
          i = first + 2 * n;
          if (n < 3 || !(top > bottom)) continue;
          const y = bottom + Math.min(roofAbove, Math.max(top - bottom, config.ch));
          const [ax, az] = corner(0);
          for (let k = 1; k + 1 < n; ++k) {
            const [bx, bz] = corner(k), [cx, cz] = corner(k + 1);
            // Facing down: the normal's y, (b - a) x (c - a), must be negative.
            const upward = (bz - az) * (cx - ax) - (bx - ax) * (cz - az) > 0;
            if (upward) positions.push(ax, y, az, cx, y, cz, bx, y, bz);
            else positions.push(ax, y, az, bx, y, bz, cx, y, cz);
          }
        }
        const indices = positions.map((_, k) => k).slice(0, positions.length / 3);
        // The box of the ground, with room above for an agent to stand (a flat ground has none).
        const lo = [Infinity, Infinity, Infinity], hi = [-Infinity, -Infinity, -Infinity];
        for (let k = 0; k < positions.length; ++k) {
          lo[k % 3] = Math.min(lo[k % 3], positions[k]);
          hi[k % 3] = Math.max(hi[k % 3], positions[k]);
        }
        lo[1] -= 1;
        hi[1] += config.walkableHeight * config.ch + 1;
        const result = recast.generators.generateTiledNavMesh(positions, indices, { ...config, bounds: [lo, hi] });
        if (!result.success) return String(result.error || 'the mesh could not be built');
        mesh = result.navMesh;
        query = new recast.core.NavMeshQuery(mesh);
        let tiles = 0, polygons = 0;
        for (let t = 0; t < mesh.getMaxTiles(); ++t) {
          const header = mesh.getTile(t).header();
          if (header && header.polyCount() > 0) { tiles++; polygons += header.polyCount(); }
        }
        return [tiles, polygons];
      },
      hasMesh: () => mesh !== null,
      // [polygon, x, y, z] of the nearest mesh point, or null.
      nearest(x, y, z, ex, ey, ez) {
        if (!query) return null;
        const found = query.findClosestPoint({ x, y, z }, { halfExtents: { x: ex, y: ey, z: ez } });
        if (!found.success || !found.polyRef) return null;
        return [found.polyRef, found.point.x, found.point.y, found.point.z];
      },
      crowd(capacity, maxRadius, avoidance) {
        if (crowd) crowd.destroy();
        crowd = null;
        if (!mesh) return false;
        crowd = new recast.core.Crowd(mesh, { maxAgents: capacity, maxAgentRadius: maxRadius });
        const raw = crowd.raw.getObstacleAvoidanceParams(0);
        raw.adaptiveDivs = avoidance[0];
        raw.adaptiveRings = avoidance[1];
        raw.adaptiveDepth = avoidance[2];
        crowd.raw.setObstacleAvoidanceParams(0, raw);
        return true;
      },
      addAgent(x, y, z, p) {
        if (!crowd) return -1;
        const slot = crowd.addAgent({ x, y, z }, params(p)).agentIndex;
        if (slot < 0) delete crowd.agents[slot]; // the crowd is full
        return slot;
      },
      removeAgent(slot) { if (crowd && crowd.getAgent(slot)) crowd.removeAgent(slot); },
      setParams(slot, p) {
        const agent = crowd && crowd.getAgent(slot);
        if (agent) agent.updateParameters(params(p));
      },
      update(dt) { if (crowd) crowd.raw.update(dt, null); },
      // [x y z, vx vy vz, target state, state, active, corners, end reached, distance left along
      // the corners (flat), target x y z]
      agent(slot) {
        const agent = crowd && crowd.getAgent(slot);
        if (!agent) return null;
        const raw = crowd.raw.getAgent(slot);
        const n = raw.get_ncorners();
        const px = raw.get_npos(0), py = raw.get_npos(1), pz = raw.get_npos(2);
        let left = 0, lx = px, lz = pz;
        for (let i = 0; i < n; ++i) {
          const cx = raw.get_cornerVerts(i * 3), cz = raw.get_cornerVerts(i * 3 + 2);
          left += Math.hypot(cx - lx, cz - lz);
          lx = cx; lz = cz;
        }
        const end = n > 0 && (raw.get_cornerFlags(n - 1) & 2) !== 0;
        const tx = raw.get_targetPos(0), ty = raw.get_targetPos(1), tz = raw.get_targetPos(2);
        if (n === 0) left = Math.hypot(tx - px, tz - pz);
        return [px, py, pz, raw.get_vel(0), raw.get_vel(1), raw.get_vel(2), raw.get_targetState(),
          raw.get_state(), raw.get_active() ? 1 : 0, n, end ? 1 : 0, left, tx, ty, tz];
      },
      requestMove(slot, ref, x, y, z) { return !!(crowd && crowd.raw.requestMoveTarget(slot, ref, [x, y, z])); },
      // Moves the end of the agent's planned path along the ground to x y z, keeping the rest of the
      // path: [1 when it got there within slack (and the path now ends there), reached x y z], or
      // null with no planned path to slide.
      slideTarget(slot, x, y, z, slack) {
        const raw = crowd && query && crowd.getAgent(slot) ? crowd.raw.getEditableAgent(slot) : null;
        if (!raw || raw.get_targetState() !== TARGET_VALID) return null;
        const corridor = pathCorridor(raw);
        if (!corridor) return null;
        const [tx, ty, tz] = corridor.target();
        const moved = query.moveAlongSurface(corridor.last(), { x: tx, y: ty, z: tz }, { x, y, z }, { maxVisitedSize: 16 });
        if (!moved.success) return null;
        const r = moved.resultPosition;
        if (Math.hypot(r.x - x, r.z - z) > slack) return [0, r.x, r.y, r.z];
        corridor.endMovedThrough(moved.visited);
        corridor.setTarget(r.x, r.y, r.z);
        for (const [k, v] of [r.x, r.y, r.z].entries()) raw.set_targetPos(k, v);
        raw.set_targetRef(corridor.last());
        return [1, r.x, r.y, r.z];
      },
      resetMove(slot) { if (crowd) crowd.raw.resetMoveTarget(slot); },
      halt(slot) {
        const raw = crowd && crowd.raw.getEditableAgent(slot);
        if (!raw) return;
        for (let k = 0; k < 3; ++k) { raw.set_vel(k, 0); raw.set_nvel(k, 0); raw.set_dvel(k, 0); }
      },
      // The length of the path from the agent to its target, corner to corner.
      pathLength(slot) {
        const state = world.agent(slot);
        if (!state || !query) return -1;
        if (state[6] !== TARGET_VALID) return -1;
        const path = query.computePath({ x: state[0], y: state[1], z: state[2] }, { x: state[12], y: state[13], z: state[14] });
        if (!path.success || path.path.length === 0) return -1;
        let left = 0;
        for (let i = 1; i < path.path.length; ++i) {
          const a = path.path[i - 1], b = path.path[i];
          left += Math.hypot(b.x - a.x, b.y - a.y, b.z - a.z);
        }
        return left;
      },
    };
    return world;
  }

  // In the page: the packages' modules and the library's script and wasm, all requested at once
  // by the loading screen; the script is run from the bytes it fetched, with the wasm it fetched.
  async function loadInPage(parts) {
    const [core, generators, script, wasm] = await Promise.all([parts.core, parts.generators, parts.script, parts.wasm]);
    const url = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
    let factory;
    try {
      factory = (await import(url)).default;
    } finally {
      URL.revokeObjectURL(url);
    }
    const where = new URL('recast/wasm/', location.href).href;
    await core.init(() => factory({ wasmBinary: wasm, locateFile: (file) => where + file }));
    recast = { core, generators };
  }

  const navigation = {
    // Loads the packages; the page and the node runner wait for it before starting a program.
    ready() { return load().catch((error) => { console.error('navigation: ' + error); }); },
    // The page's way (see loadInPage); a file that did not arrive fails the start, anything else
    // leaves the game without navigation, as ready() does.
    loadInPage(parts) {
      return loadInPage(parts).catch((error) => {
        if (error && error.message === 'download') throw error;
        console.error('navigation: ' + error);
      });
    },
    prepare(Module) { Module.dinoNavigation = createWorld(); },
  };
  root.dinoNavigation = navigation;
  if (typeof module !== 'undefined') module.exports = navigation;
})(typeof window !== 'undefined' ? window : globalThis);
