// For screen readers: each line the game writes, and each prompt, once and in order.
const gameText = document.getElementById('game-text');

const log = { decoder: new TextDecoder(), unspoken: '' };

function speakLine(line) {
  const text = line.replace(/\x1b\[[0-9;?]*[ -/]*[@-~]/g, '').replace(/[\t\r]/g, ' ').trim();
  if (text === '') return;
  const item = document.createElement('p');
  item.textContent = text;
  gameText.append(item);
  while (gameText.childElementCount > 300) gameText.firstElementChild.remove();
}

export function speak(bytes) {
  log.unspoken += log.decoder.decode(bytes, { stream: true });
  const lines = log.unspoken.split('\n');
  log.unspoken = lines.pop();
  lines.forEach(speakLine);
}

// The game waits: what it wrote since its last line is a prompt.
export function speakPrompt() {
  speakLine(log.unspoken);
  log.unspoken = '';
}

export function resetLog() {
  log.decoder = new TextDecoder();
  log.unspoken = '';
}
