// WebGL answers a state query (getParameter) with a round trip to the GPU process that waits for
// every command queued before it. The GUI's renderer backs up a dozen of them every frame, which
// costs the page most of its frame time with software WebGL. This keeps a copy of the states it
// asks for, set through the same context, and answers from it.
(function () {
  'use strict';
  if (typeof WebGL2RenderingContext === 'undefined') return;
  const proto = WebGL2RenderingContext.prototype;
  const realGet = proto.getParameter;
  const G = WebGL2RenderingContext;
  const shadows = new WeakMap();

  function shadow(gl) {
    let s = shadows.get(gl);
    if (!s) {
      s = { values: new Map(), textures: new Map(), unit: null };
      shadows.set(gl, s);
    }
    return s;
  }
  function remember(gl, name, value) { shadow(gl).values.set(name, value); }
  function wrap(method, after) {
    const real = proto[method];
    proto[method] = function (...args) {
      const result = real.apply(this, args);
      after(this, args);
      return result;
    };
  }

  wrap('viewport', (gl, [x, y, w, h]) => remember(gl, G.VIEWPORT, new Int32Array([x, y, w, h])));
  wrap('scissor', (gl, [x, y, w, h]) => remember(gl, G.SCISSOR_BOX, new Int32Array([x, y, w, h])));
  wrap('useProgram', (gl, [program]) => remember(gl, G.CURRENT_PROGRAM, program));
  wrap('bindVertexArray', (gl, [vao]) => remember(gl, G.VERTEX_ARRAY_BINDING, vao));
  wrap('bindBuffer', (gl, [target, buffer]) => {
    if (target === G.ARRAY_BUFFER) remember(gl, G.ARRAY_BUFFER_BINDING, buffer);
  });
  // The framebuffer bound for drawing and for reading (the scaled 3D view and the shadow map bind
  // their own and ask which one to go back to).
  wrap('bindFramebuffer', (gl, [target, framebuffer]) => {
    const bound = framebuffer || null;
    if (target === G.FRAMEBUFFER || target === G.DRAW_FRAMEBUFFER) remember(gl, G.DRAW_FRAMEBUFFER_BINDING, bound);
    if (target === G.FRAMEBUFFER || target === G.READ_FRAMEBUFFER) remember(gl, G.READ_FRAMEBUFFER_BINDING, bound);
  });
  wrap('deleteFramebuffer', (gl, [framebuffer]) => {
    const s = shadow(gl);
    for (const name of [G.DRAW_FRAMEBUFFER_BINDING, G.READ_FRAMEBUFFER_BINDING])
      if (framebuffer && s.values.get(name) === framebuffer) s.values.set(name, null);
  });
  wrap('activeTexture', (gl, [unit]) => { shadow(gl).unit = unit; remember(gl, G.ACTIVE_TEXTURE, unit); });
  wrap('bindTexture', (gl, [target, texture]) => {
    if (target !== G.TEXTURE_2D) return;
    const s = shadow(gl);
    if (s.unit === null) s.unit = realGet.call(gl, G.ACTIVE_TEXTURE);
    s.textures.set(s.unit, texture);
  });
  wrap('blendEquation', (gl, [mode]) => { remember(gl, G.BLEND_EQUATION_RGB, mode); remember(gl, G.BLEND_EQUATION_ALPHA, mode); });
  wrap('blendEquationSeparate', (gl, [rgb, alpha]) => { remember(gl, G.BLEND_EQUATION_RGB, rgb); remember(gl, G.BLEND_EQUATION_ALPHA, alpha); });
  wrap('blendFunc', (gl, [src, dst]) => {
    remember(gl, G.BLEND_SRC_RGB, src); remember(gl, G.BLEND_SRC_ALPHA, src);
    remember(gl, G.BLEND_DST_RGB, dst); remember(gl, G.BLEND_DST_ALPHA, dst);
  });
  wrap('blendFuncSeparate', (gl, [srcRgb, dstRgb, srcAlpha, dstAlpha]) => {
    remember(gl, G.BLEND_SRC_RGB, srcRgb); remember(gl, G.BLEND_DST_RGB, dstRgb);
    remember(gl, G.BLEND_SRC_ALPHA, srcAlpha); remember(gl, G.BLEND_DST_ALPHA, dstAlpha);
  });

  proto.getParameter = function (name) {
    const s = shadow(this);
    if (name === G.TEXTURE_BINDING_2D) {
      if (s.unit === null) s.unit = realGet.call(this, G.ACTIVE_TEXTURE);
      if (!s.textures.has(s.unit)) s.textures.set(s.unit, realGet.call(this, name));
      return s.textures.get(s.unit);
    }
    if (s.values.has(name)) {
      const value = s.values.get(name);
      return value instanceof Int32Array ? new Int32Array(value) : value;
    }
    const value = realGet.call(this, name);
    // Only the states kept up to date above are remembered from a real answer.
    const kept = [G.DRAW_FRAMEBUFFER_BINDING, G.READ_FRAMEBUFFER_BINDING, G.VIEWPORT, G.SCISSOR_BOX, G.CURRENT_PROGRAM, G.VERTEX_ARRAY_BINDING, G.ARRAY_BUFFER_BINDING,
      G.ACTIVE_TEXTURE, G.BLEND_EQUATION_RGB, G.BLEND_EQUATION_ALPHA, G.BLEND_SRC_RGB, G.BLEND_DST_RGB,
      G.BLEND_SRC_ALPHA, G.BLEND_DST_ALPHA];
    if (kept.includes(name)) s.values.set(name, value instanceof Int32Array ? new Int32Array(value) : value);
    return value;
  };
})();
